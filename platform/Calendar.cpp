#include "Calendar.h"

#include <charconv>
#include <ctime>

namespace wv {
namespace {

bool ReadNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<TCalendarDay> ParseCalendarDay(std::string_view text) {
  TCalendarDay day;
  TDateTime ignored = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ReadNumber(text.substr(0, 4), day.Year) || !ReadNumber(text.substr(5, 2), day.Month) ||
      !ReadNumber(text.substr(8, 2), day.Day) ||
      !TryEncodeDate(day.Year, day.Month, day.Day, ignored))
    return std::nullopt;
  return day;
}

std::string CalendarDayText(TCalendarDay day) {
  return FormatDateTime("yyyy-mm-dd", DayStart(day));
}

std::string ShortDayText(TCalendarDay day) {
  return FormatDateTime(FormatSettings().ShortDateFormat, DayStart(day));
}

TDateTime DayStart(TCalendarDay day) {
  return EncodeDate(day.Year, day.Month, day.Day);
}

TCalendarDay CalendarDayOf(TDateTime value) {
  const TDateParts parts = DecodeDateTime(value);
  return {parts.Year, parts.Month, parts.Day};
}

TCalendarDay AddDays(TCalendarDay day, int days) {
  return CalendarDayOf(DayStart(day) + days);
}

TDateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now); // Windows has the reentrant form under this name and order
#else
  localtime_r(&now, &local);
#endif
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, 0);
}

TCalendarDay LocalToday() {
  return CalendarDayOf(LocalNow());
}

} // namespace wv
