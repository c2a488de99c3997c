#include "wbXMLReaderUtils.h"

#include "wbUTF8.h"
#include "wbXMLReader.h"

#include <algorithm>
#include <charconv>

namespace wv {

namespace {

// Reads the whole text as a number: an optional sign, then digits (or a decimal point).
// from_chars alone would also take "nan" and "inf", and after a "+" taken off here "-5".
template <typename T> bool ParseNumber(std::string_view text, T& value) noexcept {
  std::size_t first = 0;
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  else if (!text.empty() && text.front() == '-')
    first = 1;
  if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.'))
    return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool EqualsTrue(std::string_view text) noexcept {
  constexpr std::string_view word = "true";
  if (text.size() != word.size())
    return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != word[i])
      return false;
  return true;
}

int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9')
    return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
    return (c | 0x20) - 'a' + 10;
  return -1;
}

// Collects UTF-16 code units as UTF-8, joining surrogate pairs.
class TwbCodeUnitWriter {
public:
  explicit TwbCodeUnitWriter(std::string& text) : FText(text) {}
  ~TwbCodeUnitWriter() { FlushHigh(); }
  TwbCodeUnitWriter(const TwbCodeUnitWriter&) = delete;
  TwbCodeUnitWriter& operator=(const TwbCodeUnitWriter&) = delete;

  void Unit(char32_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && FHigh != 0) {
      AppendUtf8(FText, 0x10000 + ((FHigh - 0xD800) << 10) + (unit - 0xDC00));
      FHigh = 0;
      return;
    }
    FlushHigh();
    if (unit >= 0xD800 && unit <= 0xDBFF)
      FHigh = unit;
    else
      AppendUtf8(FText, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
  }
  void Bytes(std::string_view bytes) {
    FlushHigh();
    FText.append(bytes);
  }

private:
  void FlushHigh() {
    if (FHigh != 0)
      AppendUtf8(FText, 0xFFFD);
    FHigh = 0;
  }
  std::string& FText;
  char32_t FHigh = 0;
};

// One left-to-right pass; tells whether any reference became an "&".
bool DecodeNamePass(std::string_view text, std::string& out) {
  constexpr std::pair<std::string_view, char> references[] = {
      {"&#9;", '\t'},   {"&#10;", '\n'}, {"&#13;", '\r'}, {"&quot;", '"'},
      {"&apos;", '\''}, {"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'}};
  bool producedAmpersand = false;
  out.clear();
  out.reserve(text.size());
  TwbCodeUnitWriter writer(out);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    if (rest.size() >= 7 && rest[0] == '_' && rest[1] == 'x' && rest[6] == '_') {
      int unit = 0;
      bool hex = true;
      for (std::size_t k = 2; k < 6 && hex; ++k) {
        const int digit = HexValue(rest[k]);
        hex = digit >= 0;
        unit = unit * 16 + digit;
      }
      if (hex) {
        writer.Unit(static_cast<char32_t>(unit));
        i += 7;
        continue;
      }
    }
    if (rest[0] == '&') {
      bool replaced = false;
      for (const auto& [reference, character] : references) {
        if (rest.starts_with(reference)) {
          writer.Bytes(std::string_view(&character, 1));
          producedAmpersand = producedAmpersand || character == '&';
          i += reference.size();
          replaced = true;
          break;
        }
      }
      if (replaced)
        continue;
      std::size_t end = 2;
      unsigned value = 0;
      while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9')
        value = std::min(value * 10 + (rest[end++] - '0'), 65536u);
      if (rest.size() > 2 && rest[1] == '#' && end > 2 && end < rest.size() && rest[end] == ';' &&
          value < 65536) {
        writer.Unit(value);
        producedAmpersand = producedAmpersand || value == '&';
        i += end + 1;
        continue;
      }
    }
    std::size_t next = i + 1;
    while (next < text.size() && text[next] != '_' && text[next] != '&')
      ++next;
    writer.Bytes(text.substr(i, next - i));
    i = next;
  }
  return producedAmpersand;
}

} // namespace

bool DecodeBoolean(std::string_view text) noexcept {
  std::int32_t number;
  if (ParseNumber(text, number))
    return number != 0;
  return EqualsTrue(text);
}

std::string DecodeName(std::string_view text) {
  std::string result;
  std::string input;
  bool again = DecodeNamePass(text, result);
  while (again) {
    input.swap(result);
    again = DecodeNamePass(input, result);
  }
  return result;
}

std::int32_t TwbXmlReader::GetAttributeAsInteger(std::string_view name,
                                                 std::int32_t defaultValue) const {
  std::string_view text;
  std::int32_t value;
  return TryGetAttribute(name, text) && ParseNumber(text, value) ? value : defaultValue;
}

std::int64_t TwbXmlReader::GetAttributeAsInt64(std::string_view name,
                                               std::int64_t defaultValue) const {
  std::string_view text;
  std::int64_t value;
  return TryGetAttribute(name, text) && ParseNumber(text, value) ? value : defaultValue;
}

float TwbXmlReader::GetAttributeAsSingle(std::string_view name, float defaultValue) const {
  std::string_view text;
  float value;
  return TryGetAttribute(name, text) && ParseNumber(text, value) ? value : defaultValue;
}

bool TwbXmlReader::GetAttributeAsBoolean(std::string_view name, bool defaultValue) const {
  std::string_view text;
  return TryGetAttribute(name, text) ? DecodeBoolean(text) : defaultValue;
}

TwbDefaultBoolean TwbXmlReader::GetAttributeAsDefaultBoolean(std::string_view name) const {
  std::string_view text;
  if (!TryGetAttribute(name, text))
    return TwbDefaultBoolean::bDefault;
  return DecodeBoolean(text) ? TwbDefaultBoolean::bTrue : TwbDefaultBoolean::bFalse;
}

} // namespace wv
