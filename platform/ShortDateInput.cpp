#include "ShortDateInput.h"

#include <array>
#include <cctype>

namespace wv {
namespace {

enum TDateField { dfDay, dfMonth, dfYear };

// The order of day, month and year in a date pattern; quoted text and day names (ddd,
// dddd) are passed over. A pattern that does not name all three reads day, month, year.
std::array<TDateField, 3> FieldOrder(const std::string& pattern) {
  std::array<TDateField, 3> order{};
  std::size_t found = 0;
  bool seen[3] = {false, false, false};
  for (std::size_t i = 0; i < pattern.size() && found < 3;) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    if (c == '"' || c == '\'') {
      const std::size_t close = pattern.find(pattern[i], i + 1);
      i = close == std::string::npos ? pattern.size() : close + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() &&
           std::tolower(static_cast<unsigned char>(pattern[i + run])) == c)
      ++run;
    const int field = c == 'd' && run <= 2 ? dfDay : c == 'm' ? dfMonth : c == 'y' ? dfYear : -1;
    if (field >= 0 && !seen[field]) {
      seen[field] = true;
      order[found++] = static_cast<TDateField>(field);
    }
    i += run;
  }
  if (found < 3)
    return {dfDay, dfMonth, dfYear};
  return order;
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The month (1 to 12) a name stands for, short or long, or 0.
int MonthOfName(const std::string& name, const TFormatSettings& settings) {
  for (int m = 0; m < 12; ++m)
    if (SameNoCase(name, settings.ShortMonthNames[static_cast<std::size_t>(m)]) ||
        SameNoCase(name, settings.LongMonthNames[static_cast<std::size_t>(m)]))
      return m + 1;
  return 0;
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
    } else if (std::isalpha(static_cast<unsigned char>(text[i])) != 0 ||
               static_cast<unsigned char>(text[i]) >= 0x80) {
      while (i < text.size() && !IsDigit(text[i]) &&
             (std::isalpha(static_cast<unsigned char>(text[i])) != 0 ||
              static_cast<unsigned char>(text[i]) >= 0x80))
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
  for (const TDateField field : FieldOrder(settings.ShortDateFormat)) {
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

} // namespace wv
