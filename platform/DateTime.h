#pragma once
// Dates and times as day counts: the integral part counts days from 30 December 1899,
// the fraction is the time of day. The spreadsheet serials and the grid both use it.

#include "FormatSettings.h"

#include <string>

namespace wv {

using TDateTime = double;

struct TDateParts {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  int DayOfWeek = 0; // 0 = Sunday
};

// Day count of a calendar date (proleptic Gregorian, years 1 to 9999); throws
// EConvertError for a date that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);

// Splits a value into its parts, rounding to the millisecond (ties to even). The time of
// day is taken from the absolute value of the fraction, as day counts before 1899 do.
TDateParts DecodeDateTime(TDateTime value);

// Writes a value with a date/time pattern (letters documented in FormatSettings.h).
std::string FormatDateTime(const std::string& pattern, TDateTime value,
                           const TFormatSettings& settings = FormatSettings());

} // namespace wv
