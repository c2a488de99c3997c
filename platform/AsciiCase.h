#pragma once
// Letter case of ASCII letters only: names of the file format, format codes and the program's
// own keywords compare this way, whatever the user's locale. Every other byte, UTF-8 included,
// stays as it is.

#include <cstddef>
#include <string>
#include <string_view>

namespace wv {

constexpr char AsciiLower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  return true;
}

constexpr bool StartsWithAsciiIgnoringCase(std::string_view text, std::string_view word) noexcept {
  return text.size() >= word.size() && SameAsciiIgnoringCase(text.substr(0, word.size()), word);
}

inline std::string LowerAscii(std::string text) {
  for (char& c : text)
    c = AsciiLower(c);
  return text;
}

} // namespace wv
