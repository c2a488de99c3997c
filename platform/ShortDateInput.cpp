#include "ShortDateInput.h"

#include "AsciiCase.h"
#include "ShortDateOrder.h"

#include <array>

namespace wv {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// The month (1 to 12) a name stands for, short or long, or 0.
int MonthOfName(const std::string& name, const TFormatSettings& settings) {
  for (int m = 0; m < 12; ++m)
    if (SameAsciiIgnoringCase(name, settings.ShortMonthNames[static_cast<std::size_t>(m)]) ||
        SameAsciiIgnoringCase(name, settings.LongMonthNames[static_cast<std::size_t>(m)]))
      return m + 1;
  return 0;
}

// The order the numbers typed fill the fields in: the pattern's, or day, month, year for a
// pattern that does not name all three.
std::array<TDateField, 3> ReadingOrder(const TFormatSettings& settings) {
  return DateFieldOrder(settings.ShortDateFormat)
      .value_or(std::array<TDateField, 3>{dfDay, dfMonth, dfYear});
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

} // namespace

std::optional<TDateTime> TryReadShortDate(const std::string& text,
                                          const TFormatSettings& settings) {
  int values[3] = {0, 0, 0};
  bool given[3] = {false, false, false};
  int yearDigits = 0;
  std::array<int, 3> numbers{};
  std::array<std::size_t, 3> digits{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (IsDigit(text[i])) {
      while (i < text.size() && IsDigit(text[i]))
        ++i;
      // No field of a date has more than four digits; a longer run is not a date.
      if (i - start > 4 || count == 3)
        return std::nullopt;
      numbers[count] = std::stoi(text.substr(start, i - start));
      digits[count++] = i - start;
    } else if (IsLetter(text[i])) {
      while (i < text.size() && IsLetter(text[i]))
        ++i;
      if (const int month = MonthOfName(text.substr(start, i - start), settings); month > 0) {
        if (given[dfMonth])
          return std::nullopt;
        values[dfMonth] = month;
        given[dfMonth] = true;
      }
    } else {
      ++i;
    }
  }
  std::size_t next = 0;
  for (const TDateField field : ReadingOrder(settings)) {
    if (given[field])
      continue;
    if (next == count)
      return std::nullopt;
    values[field] = numbers[next];
    if (field == dfYear)
      yearDigits = static_cast<int>(digits[next]);
    given[field] = true;
    ++next;
  }
  if (next != count)
    return std::nullopt;
  if (yearDigits <= 2)
    values[dfYear] += 2000;
  TDateTime date = 0;
  if (!TryEncodeDate(values[dfYear], values[dfMonth], values[dfDay], date))
    return std::nullopt;
  return date;
}

TShortDateTyping ShortDateTyping(const std::string& text, const TFormatSettings& settings) {
  if (text.find_first_not_of(' ') == std::string::npos)
    return TShortDateTyping::Whole;
  const std::array<TDateField, 3> order = ReadingOrder(settings);
  std::string pattern = settings.ShortDateFormat;
  for (char& c : pattern)
    c = static_cast<char>(c | 0x20);
  // Names where the pattern writes the month ("mmm") or the day ("ddd") as one: letters are
  // typed there, and the month then takes no number.
  const bool monthNames = pattern.find("mmm") != std::string::npos;
  const bool names = monthNames || pattern.find("ddd") != std::string::npos;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (IsLetter(text[i])) {
      while (i < text.size() && IsLetter(text[i]))
        ++i;
      if (!names)
        return TShortDateTyping::Wrong;
    } else if (IsDigit(text[i])) {
      while (i < text.size() && IsDigit(text[i]))
        ++i;
      while (next < order.size() && monthNames && order[next] == dfMonth)
        ++next;
      if (next == order.size() || i - start > (order[next] == dfYear ? 4u : 2u))
        return TShortDateTyping::Wrong;
      ++next;
    } else {
      ++i;
    }
  }
  return TryReadShortDate(text, settings) ? TShortDateTyping::Whole : TShortDateTyping::Partial;
}

} // namespace wv
