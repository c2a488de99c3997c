#include "DateTime.h"

#include "Exception.h"

#include <cmath>
#include <cstdint>

namespace wv {
namespace {

constexpr std::int64_t MSecsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

const std::int64_t DayZero = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

std::string Padded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width - static_cast<int>(digits.size())), '0');
  return digits;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Length of the run of letter `letter` (either case) starting at i.
std::size_t RunLength(const std::string& pattern, std::size_t i, char letter) {
  std::size_t n = 0;
  while (i + n < pattern.size() && Lower(pattern[i + n]) == letter)
    ++n;
  return n;
}

bool StartsWithNoCase(const std::string& text, std::size_t at, const char* word) {
  for (std::size_t k = 0; word[k] != '\0'; ++k)
    if (at + k >= text.size() || Lower(text[at + k]) != word[k])
      return false;
  return true;
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  result = static_cast<TDateTime>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - DayZero);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result))
    throw EConvertError("Invalid argument to date encode");
  return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    throw EConvertError("Invalid argument to time encode");
  return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
         static_cast<double>(MSecsPerDay);
}

TDateParts DecodeDateTime(TDateTime value) {
  const auto ms = static_cast<std::int64_t>(std::nearbyint(value * MSecsPerDay));
  const std::int64_t days = ms / MSecsPerDay; // truncated toward zero
  std::int64_t time = (ms < 0 ? -ms : ms) % MSecsPerDay;
  TDateParts parts;
  CivilFromDays(days + DayZero, parts.Year, parts.Month, parts.Day);
  parts.DayOfWeek = static_cast<int>(((days + DayZero) % 7 + 7 + 4) % 7); // 1970-01-01: Thu
  parts.Millisecond = static_cast<int>(time % 1000);
  time /= 1000;
  parts.Second = static_cast<int>(time % 60);
  time /= 60;
  parts.Minute = static_cast<int>(time % 60);
  parts.Hour = static_cast<int>(time / 60);
  return parts;
}

std::string FormatDateTime(const std::string& pattern, TDateTime value,
                           const TFormatSettings& settings) {
  const TDateParts p = DecodeDateTime(value);
  const bool twelveHour =
      pattern.find("am/pm") != std::string::npos || pattern.find("AM/PM") != std::string::npos;
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = pattern.find(c, i + 1);
      const std::size_t stop = end == std::string::npos ? pattern.size() : end;
      out.append(pattern, i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (StartsWithNoCase(pattern, i, "am/pm")) {
      out += p.Hour < 12 ? settings.TimeAMString : settings.TimePMString;
      i += 5;
      continue;
    }
    const char letter = Lower(c);
    std::size_t n = 0;
    switch (letter) {
    case 'd':
      n = std::min<std::size_t>(RunLength(pattern, i, 'd'), 4);
      if (n == 1)
        out += std::to_string(p.Day);
      else if (n == 2)
        out += Padded(p.Day, 2);
      else if (n == 3)
        out += settings.ShortDayNames[static_cast<std::size_t>(p.DayOfWeek)];
      else
        out += settings.LongDayNames[static_cast<std::size_t>(p.DayOfWeek)];
      break;
    case 'm':
      n = std::min<std::size_t>(RunLength(pattern, i, 'm'), 4);
      if (n == 1)
        out += std::to_string(p.Month);
      else if (n == 2)
        out += Padded(p.Month, 2);
      else if (n == 3)
        out += settings.ShortMonthNames[static_cast<std::size_t>(p.Month - 1)];
      else
        out += settings.LongMonthNames[static_cast<std::size_t>(p.Month - 1)];
      break;
    case 'y':
      n = RunLength(pattern, i, 'y');
      out += n <= 2 ? Padded(p.Year % 100, 2) : Padded(p.Year, 4);
      break;
    case 'h': {
      n = std::min<std::size_t>(RunLength(pattern, i, 'h'), 2);
      int hour = p.Hour;
      if (twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
      out += n == 1 ? std::to_string(hour) : Padded(hour, 2);
      break;
    }
    case 'n':
      n = std::min<std::size_t>(RunLength(pattern, i, 'n'), 2);
      out += n == 1 ? std::to_string(p.Minute) : Padded(p.Minute, 2);
      break;
    case 's':
      n = std::min<std::size_t>(RunLength(pattern, i, 's'), 2);
      out += n == 1 ? std::to_string(p.Second) : Padded(p.Second, 2);
      break;
    case 'z':
      n = RunLength(pattern, i, 'z') >= 3 ? 3 : 1;
      out += n == 1 ? std::to_string(p.Millisecond) : Padded(p.Millisecond, 3);
      break;
    default:
      n = 1;
      out += c;
      break;
    }
    i += n;
  }
  return out;
}

} // namespace wv
