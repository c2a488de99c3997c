#pragma once
// A small JSON writer for the tool's output: strings escaped exactly (quotes, back slashes,
// control characters as \uXXXX or their short forms); UTF-8 passes through unchanged.

#include <string>
#include <string_view>

namespace wv {

// Appends the text as a JSON string literal, quotes included.
void AppendJsonString(std::string& json, std::string_view text);

} // namespace wv
