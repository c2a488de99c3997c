#pragma once
// One calendar for the program: a day as a day (a period's ends, a fetch's range, an order's
// day), and one way to ask this computer for now and for today, in its own time zone. A day
// carried as a day needs no rounding of a time away, and two days compare as days.

#include "DateTime.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

struct TCalendarDay {
  int Year = 0, Month = 0, Day = 0;

  friend auto operator<=>(const TCalendarDay&, const TCalendarDay&) = default;
};

// A day written yyyy-mm-dd; nothing for any other text or a day that does not exist.
std::optional<TCalendarDay> ParseCalendarDay(std::string_view text);
// The day written yyyy-mm-dd, as PostgreSQL and the programs that read the tools' output read
// a day.
std::string CalendarDayText(TCalendarDay day);
// The day as the user's regional settings write a day.
std::string ShortDayText(TCalendarDay day);

// The day's start as a day count; the day a day count falls on, whatever its time (the day
// DecodeDateTime gives, the integral part for a count before 1899 too).
TDateTime DayStart(TCalendarDay day);
TCalendarDay CalendarDayOf(TDateTime value);
TCalendarDay AddDays(TCalendarDay day, int days);

// This computer's clock in its own time zone, to the second.
TDateTime LocalNow();
TCalendarDay LocalToday();

} // namespace wv
