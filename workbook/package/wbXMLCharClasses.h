#pragma once
// Character classes of the XML reader: one 256-entry table of flags for single bytes, and
// the name classes of XML 1.0 (fourth edition, Appendix B) for characters beyond ASCII.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wv {

enum TwbXmlCharClass : std::uint8_t {
  xccSpace = 1,      // space, tab, carriage return, line feed
  xccNameStart = 2,  // may begin a name (ASCII letters and "_")
  xccName = 4,       // may continue a name (also digits, ".", "-")
  xccTextStop = 8,   // ends a plain run of text: markup, reference, CR, "]", control, non-ASCII
  xccAttrStop = 16,  // ends a plain run of an attribute value: also quotes and whitespace
  xccPlainStop = 32, // ends a plain run in comments, CDATA and PIs: "-", "?", "]", controls, CR
};

// XML's white space: space, tab, carriage return, line feed.
constexpr bool IsXmlBlank(char32_t code) noexcept {
  return code == ' ' || code == '\t' || code == '\r' || code == '\n';
}

// The text without its leading and trailing white space.
constexpr std::string_view TrimXmlBlanks(std::string_view text) noexcept {
  while (!text.empty() && IsXmlBlank(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && IsXmlBlank(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// The value of a hexadecimal digit in either letter case; -1 for any other character.
constexpr int HexDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

constexpr std::array<std::uint8_t, 256> MakeXmlCharClasses() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    std::uint8_t flags = 0;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (IsXmlBlank(static_cast<char32_t>(c)))
      flags |= xccSpace;
    if (letter || c == '_')
      flags |= xccNameStart | xccName;
    if ((c >= '0' && c <= '9') || c == '.' || c == '-')
      flags |= xccName;
    const bool special = c < 0x20 || c >= 0x80;
    if ((special && c != '\t' && c != '\n') || c == '<' || c == '&' || c == ']')
      flags |= xccTextStop;
    if (special || c == '<' || c == '&' || c == '"' || c == '\'')
      flags |= xccAttrStop;
    if ((special && c != '\t' && c != '\n') || c == '-' || c == '?' || c == ']')
      flags |= xccPlainStop;
    table[static_cast<std::size_t>(c)] = flags;
  }
  return table;
}

inline constexpr std::array<std::uint8_t, 256> XmlCharClasses = MakeXmlCharClasses();

inline bool IsXmlClass(char c, std::uint8_t flags) noexcept {
  return (XmlCharClasses[static_cast<unsigned char>(c)] & flags) != 0;
}

// Where the run of bytes from pos on that have one of the flags ends (the size when it does
// not). The scanners work on locals so the position stays in a register.
inline std::size_t SkipXmlClass(std::string_view text, std::size_t pos,
                                std::uint8_t flags) noexcept {
  const char* const data = text.data();
  const std::size_t size = text.size();
  while (pos < size && (XmlCharClasses[static_cast<unsigned char>(data[pos])] & flags) != 0)
    ++pos;
  return pos;
}

// The first byte from pos on that has one of the flags (the size when there is none).
inline std::size_t FindXmlClass(std::string_view text, std::size_t pos,
                                std::uint8_t flags) noexcept {
  const char* const data = text.data();
  const std::size_t size = text.size();
  while (pos < size && (XmlCharClasses[static_cast<unsigned char>(data[pos])] & flags) == 0)
    ++pos;
  return pos;
}

// For code points beyond ASCII (below them the table answers).
bool IsXmlNameStartChar(char32_t code) noexcept;
bool IsXmlNameChar(char32_t code) noexcept;

// Characters XML allows in a document: tab, LF, CR, U+0020-U+D7FF, U+E000-U+FFFD and the
// supplementary planes.
constexpr bool IsXmlChar(char32_t code) noexcept {
  return code >= 0x20 ? (code <= 0xD7FF || (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF))
                      : (code == 0x09 || code == 0x0A || code == 0x0D);
}

} // namespace wv
