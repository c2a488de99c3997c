#pragma once
// JSON text as the program writes it: the settlement document (an array of objects whose
// members are all strings, without white space between tokens) and the tool's output.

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
  void BeginObject() { FText += FText.empty() ? "[{" : ",{"; }
  void AddMember(std::string_view key, std::string_view value);
  void EndObject() {
    FText += '}';
    FFirstMember = true;
  }
  // The length of the text written so far, and room for `bytes` in all.
  std::size_t Size() const noexcept { return FText.size(); }
  void Reserve(std::size_t bytes) { FText.reserve(bytes); }
  // The array written so far, closed: "[]" without objects.
  std::string Text() const { return TJsonArrayWriter(*this).TakeText(); }
  // The same, taken without a copy; the writer is left empty.
  std::string TakeText();

private:
  std::string FText;
  bool FFirstMember = true;
};

} // namespace wv
