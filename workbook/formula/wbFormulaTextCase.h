#pragma once
// Texts as formula functions see them: counted and cut in characters (code points), and
// compared or converted in letter case for Latin (with the Romanian letters), Greek and
// Cyrillic.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

std::u32string DecodeFormulaText(std::string_view text);
std::string EncodeFormulaText(std::u32string_view text);

char32_t UpperCodePoint(char32_t c) noexcept;
char32_t LowerCodePoint(char32_t c) noexcept;

std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);

bool SameTextNoCase(std::string_view a, std::string_view b);
// Negative, zero or positive, comparing the lower-case forms code point by code point.
int CompareTextNoCase(std::string_view a, std::string_view b);

} // namespace wv
