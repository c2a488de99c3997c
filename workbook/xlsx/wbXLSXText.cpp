#include "wbXLSXText.h"

#include "AsciiCase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace wv {

namespace {

constexpr bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

constexpr bool IsBlank(char c) noexcept {
  return c == ' ';
}

std::string_view TrimBlanks(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// The length of a decimal number at the start of the text by the invariant rule (sign,
// digits and one ".", exponent); 0 when it is none.
std::size_t DecimalNumberLength(std::string_view text) noexcept {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    ++at;
  std::size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at]))
      ++digits;
    else if (text[at] == '.' && !point)
      point = true;
    else
      break;
  }
  if (digits == 0)
    return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
      ++exponent;
    const std::size_t exponentDigits = exponent;
    while (exponent < text.size() && IsDigit(text[exponent]))
      ++exponent;
    if (exponent == exponentDigits)
      return 0;
    at = exponent;
  }
  return at;
}

} // namespace

bool SameAsciiTextIgnoringCase(std::string_view a, std::string_view b) noexcept {
  return SameAsciiIgnoringCase(a, b);
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) noexcept {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || !IsDigit(text.front()))
      return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<double> ParseInvariantNumber(std::string_view text) noexcept {
  text = TrimBlanks(text);
  if (text.size() <= 4) {
    std::string_view word = text;
    double sign = 1;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
      sign = word.front() == '-' ? -1 : 1;
      word.remove_prefix(1);
      if (SameAsciiTextIgnoringCase(word, "INF"))
        return sign * std::numeric_limits<double>::infinity();
    } else if (SameAsciiTextIgnoringCase(word, "INF")) {
      return std::numeric_limits<double>::infinity();
    } else if (SameAsciiTextIgnoringCase(word, "NAN")) {
      return std::numeric_limits<double>::quiet_NaN();
    }
  }
  const std::size_t length = DecimalNumberLength(text);
  if (length == 0 || length != text.size())
    return std::nullopt;
  // from_chars takes no "+" sign; the rule above has checked the rest of the form.
  if (text.front() == '+')
    text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<TwbCellReference> ParseCellReference(std::string_view text) noexcept {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '$')
    ++at;
  std::int64_t column = 0;
  const std::size_t lettersStart = at;
  for (; at < text.size(); ++at) {
    const char c = AsciiLower(text[at]);
    if (c < 'a' || c > 'z')
      break;
    column = column * 26 + (c - 'a' + 1);
    if (column > MaxColumnIndex + 1)
      return std::nullopt;
  }
  if (at == lettersStart)
    return std::nullopt;
  if (at < text.size() && text[at] == '$')
    ++at;
  const std::size_t digitsStart = at;
  std::int64_t row = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    row = row * 10 + (text[at] - '0');
    if (row > MaxRowIndex + 1)
      return std::nullopt;
  }
  if (at == digitsStart || at != text.size() || row == 0)
    return std::nullopt;
  return TwbCellReference{static_cast<std::int32_t>(column - 1),
                          static_cast<std::int32_t>(row - 1)};
}

std::optional<TwbCellArea> ParseCellArea(std::string_view text) noexcept {
  const std::size_t colon = text.find(':');
  const auto first = ParseCellReference(text.substr(0, colon));
  const auto second =
      colon == std::string_view::npos ? first : ParseCellReference(text.substr(colon + 1));
  if (!first || !second)
    return std::nullopt;
  return TwbCellArea{std::min(first->Row, second->Row), std::min(first->Column, second->Column),
                     std::max(first->Row, second->Row), std::max(first->Column, second->Column)};
}

} // namespace wv
