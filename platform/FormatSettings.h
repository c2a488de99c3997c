#pragma once
// The process-wide regional settings. They are read once from the user's locale at
// start-up and never changed by the program afterwards; every function that formats a
// number or a date takes them from here. Tests install their own.

#include <array>
#include <string>
#include <string_view>

namespace wv {

struct TFormatSettings {
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
  // Between the fields of a CSV file a spreadsheet program reads; not the decimal separator.
  std::string ListSeparator = ",";
  // Date/time patterns: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm
  // (letters in either case); text in double or single quotes and every other character
  // is literal.
  std::string ShortDateFormat = "mm/dd/yyyy";
  std::string LongDateFormat = "dddd, mmmm d, yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  // Sunday first.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  std::string CurrencyString = "$";
  // Position of the symbol in a positive amount: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  int CurrencyFormat = 0;
  // Pattern of a negative amount, 0 to 15, in the usual order of the sixteen patterns:
  // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $",
  // 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
  int NegCurrFormat = 0;
  int CurrencyDecimals = 2;
};

// The process-wide settings.
const TFormatSettings& FormatSettings();

// Installs the process-wide settings: once at start-up, and by tests.
void SetFormatSettings(TFormatSettings settings);

// The Romanian settings (day.month.year, decimal comma): the program's own when the machine
// gives none.
TFormatSettings RomanianFormatSettings();

// The settings of the user's locale: on Windows the user's; elsewhere the locales of the
// categories LC_NUMERIC, LC_TIME and LC_MONETARY, as the environment names them. When none
// of the three names a locale of its own (each is C, POSIX, C.<codeset>, unset, or missing
// from the machine), the Romanian settings.
TFormatSettings SystemFormatSettings();

// A date or time pattern of the Windows regional settings in the pattern language above:
// months are "M" and minutes "m" there, 24-hour hours "H", the AM/PM designator "t" or "tt";
// text in single quotes is literal in both.
std::string PatternFromWindows(std::string_view pattern, bool isTime);

} // namespace wv
