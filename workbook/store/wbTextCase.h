#pragma once
// Letter case and length of UTF-8 texts, for sheet names: captions compare without regard
// to case (Latin, Greek and Cyrillic letters) and are limited in characters, not bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace wv {

bool SameTextIgnoringCase(std::string_view a, std::string_view b);
std::size_t CodePointCount(std::string_view text);
// The first `count` characters of `text`.
std::string LeftCodePoints(std::string_view text, std::size_t count);

} // namespace wv
