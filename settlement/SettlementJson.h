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
  // The array written so far, closed: "[]" without objects.
  std::string Text() const { return (FText.empty() ? "[" : FText) + "]"; }

private:
  std::string FText;
};

} // namespace wv
