#include "wbFormulaTextCase.h"

#include "wbUTF8.h"

namespace wv {
namespace {

// A malformed byte stands for itself, so every text decodes.
char32_t NextCodePoint(std::string_view text, std::size_t& at) noexcept {
  const char32_t code = DecodeUtf8(text, at);
  if (code != Utf8Invalid)
    return code;
  return static_cast<unsigned char>(text[at++]);
}

// Latin Extended-A and the comma-below letters pair capital with small letter: even/odd,
// except for two stretches that pair odd with even.
bool EvenCapital(char32_t c) noexcept {
  return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x218 && c <= 0x21B);
}
bool OddCapital(char32_t c) noexcept {
  return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

} // namespace

std::u32string DecodeFormulaText(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();)
    result.push_back(NextCodePoint(text, at));
  return result;
}

std::string EncodeFormulaText(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char32_t c : text)
    AppendUtf8(result, c);
  return result;
}

char32_t LowerCodePoint(char32_t c) noexcept {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
      (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F)
    return c + 0x50;
  if (EvenCapital(c))
    return c | 1;
  if (OddCapital(c) && (c & 1) != 0)
    return c + 1;
  return c;
}

char32_t UpperCodePoint(char32_t c) noexcept {
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
      (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
    return c - 0x20;
  if (c >= 0x450 && c <= 0x45F)
    return c - 0x50;
  if (EvenCapital(c))
    return c & ~char32_t{1};
  if (OddCapital(c) && (c & 1) == 0)
    return c - 1;
  return c;
}

std::string UpperText(std::string_view text) {
  std::u32string codes = DecodeFormulaText(text);
  for (char32_t& c : codes)
    c = UpperCodePoint(c);
  return EncodeFormulaText(codes);
}

std::string LowerText(std::string_view text) {
  std::u32string codes = DecodeFormulaText(text);
  for (char32_t& c : codes)
    c = LowerCodePoint(c);
  return EncodeFormulaText(codes);
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  return CompareTextNoCase(a, b) == 0;
}

int CompareTextNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = LowerCodePoint(NextCodePoint(a, i));
    const char32_t y = LowerCodePoint(NextCodePoint(b, j));
    if (x != y)
      return x < y ? -1 : 1;
  }
  return (i < a.size()) - (j < b.size());
}

} // namespace wv
