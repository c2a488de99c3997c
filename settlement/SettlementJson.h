#pragma once
// JSON text as the program writes it: the settlement document (an array of objects whose
// members are all strings, without white space between tokens) and the tool's output.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wv {

using TJsonMembers = std::vector<std::pair<std::string_view, std::string>>;

// Appends `text` as a JSON string: the quote, the backslash and the control characters
// with short forms escaped as such, the other control characters as \u00XX; everything
// else, "/" and all non-ASCII characters included, unchanged.
void AppendJsonString(std::string& out, std::string_view text);

class TJsonArrayWriter {
public:
  void AddObject(const TJsonMembers& members);
  // An object written member by member, with no text held apart: BeginObject, AddMember for
  // each member, EndObject.
  void BeginObject() { FText += FObjects++ == 0 ? "[{" : ",{"; }
  void AddMember(std::string_view key, std::string_view value);
  void EndObject() {
    FText += '}';
    FFirstMember = true;
  }
  // The length of the text not yet taken.
  std::size_t Size() const noexcept { return FText.size(); }
  // Hands the text written since the last piece to `write` and forgets it; the array goes
  // on after it.
  void WritePiece(const std::function<void(std::string_view)>& write) {
    write(FText);
    FText.clear();
  }
  // The rest of the array, closed: "[]" without objects. The writer starts afresh.
  std::string TakeText();
  // The whole array, closed, from a writer no piece was taken from.
  std::string Text() const { return TJsonArrayWriter(*this).TakeText(); }

private:
  std::string FText;
  std::size_t FObjects = 0;
  bool FFirstMember = true;
};

} // namespace wv
