#pragma once
// The order of day, month and year in the user's short date pattern. The settlement log
// reads a date written with "." or "/" as day first, so the import refuses to run under a
// pattern that writes the month first: such dates would be stored with day and month
// swapped, or not at all, without a word.

#include "FormatSettings.h"

#include <array>
#include <optional>
#include <string>

namespace wv {

enum TDateField { dfDay, dfMonth, dfYear };

// The order of day, month and year in a date pattern, or none when it does not name all
// three. Quoted text is literal; "ddd" and "dddd" (day names) are not the day.
std::optional<std::array<TDateField, 3>> DateFieldOrder(const std::string& pattern);

// True when the pattern writes the day before the month and the month before the year, or
// the year, month and day in that order. Quoted text is literal; "ddd" and "dddd" (day
// names) are not the day.
bool ShortDateIsDayOrYearFirst(const std::string& pattern);

// Fails with a message naming the setting when the settings' short date pattern is neither
// day-month-year nor year-month-day.
void CheckShortDateOrderForImport(const TFormatSettings& settings);

} // namespace wv
