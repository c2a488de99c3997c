#include "wbXMLReaderUtils.h"

#include "wbUTF8.h"
#include "wbXMLCharClasses.h"
#include "wbXMLReader.h"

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
    if (bytes.empty())
      return;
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

} // namespace

bool DecodeBoolean(std::string_view text) noexcept {
  std::int32_t number;
  if (ParseNumber(text, number))
    return number != 0;
  return EqualsTrue(text);
}

std::int32_t DecodeInteger(std::string_view text, std::int32_t defaultValue) noexcept {
  std::int32_t value;
  return ParseNumber(text, value) ? value : defaultValue;
}

std::string DecodeName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  TwbCodeUnitWriter writer(out);
  std::size_t copied = 0;
  for (std::size_t at = text.find("_x"); at != std::string_view::npos;
       at = text.find("_x", at + 1)) {
    if (at < copied || text.size() - at < 7 || text[at + 6] != '_')
      continue;
    int unit = 0;
    bool hex = true;
    for (std::size_t k = at + 2; k < at + 6 && hex; ++k) {
      const int digit = HexDigitValue(text[k]);
      hex = digit >= 0;
      unit = unit * 16 + digit;
    }
    if (!hex)
      continue;
    writer.Bytes(text.substr(copied, at - copied));
    writer.Unit(static_cast<char32_t>(unit));
    copied = at + 7;
  }
  writer.Bytes(text.substr(copied));
  return out;
}

std::int32_t TwbXmlReader::GetAttributeAsInteger(std::string_view name,
                                                 std::int32_t defaultValue) const {
  std::string_view text;
  return TryGetAttribute(name, text) ? DecodeInteger(text, defaultValue) : defaultValue;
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
