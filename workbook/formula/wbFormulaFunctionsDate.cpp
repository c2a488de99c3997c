// Dates and times as serial numbers of the workbook's date system: in the 1900 system day 1
// is 1 January 1900 and day 60 the 29 February 1900 that never was (so later serials equal
// the day counts of TDateTime); in the 1904 system day 0 is 1 January 1904.

#include "DateTime.h"
#include "wbDateTimeRange.h"
#include "wbFormulaCalculation.h"
#include "wbFormulaConvert.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaEvaluator.h"
#include "wbFormulaFunctions.h"

#include <cmath>

namespace wv {
namespace {

constexpr double MaxSerial = 2958465; // 31 December 9999 as a 1900 serial
constexpr double FakeLeapDay = 60;    // 29 February 1900

bool System1904(const TwbFormulaArgs& args) {
  return args.Evaluator().Calculation().DateSystem1904();
}

// Serial of a day count (TDateTime), or #NUM! outside the system's range.
double SerialOfDays(double days, bool system1904) {
  const double serial = system1904 ? days - Serial1904 : days < 61 ? days - 1 : days;
  if (serial < 0 || serial > (system1904 ? MaxSerial - Serial1904 : MaxSerial))
    RaiseFormulaError(ecNUM);
  return serial;
}

// A serial argument: not negative, not beyond 9999.
double SerialArg(const TwbFormulaArgs& args, int index) {
  const double serial = args.Number(index);
  if (serial < 0 || serial > MaxSerial + 1)
    RaiseFormulaError(ecNUM);
  return serial;
}

TDateParts PartsOf(double serial, bool system1904) {
  if (!system1904 && std::floor(serial) == FakeLeapDay) {
    TDateParts parts = DecodeDateTime(serial);
    parts.Year = 1900;
    parts.Month = 2;
    parts.Day = 29;
    return parts;
  }
  const double days = system1904 ? serial + Serial1904 : serial < FakeLeapDay ? serial + 1 : serial;
  return DecodeDateTime(days);
}

// Day count of year/month/day with months and days beyond their ranges carried over.
double DaysOf(double year, double month, double day) {
  const double months = year * 12 + month - 1;
  const double wholeYear = std::floor(months / 12);
  const int normalYear = static_cast<int>(wholeYear);
  const int normalMonth = static_cast<int>(months - wholeYear * 12) + 1;
  if (normalYear < 1 || normalYear > 9999)
    RaiseFormulaError(ecNUM);
  return EncodeDate(normalYear, normalMonth, 1) + day - 1;
}

TwbFormulaValue Date(const TwbFormulaArgs& args) {
  double year = std::trunc(args.Number(0));
  const double month = std::trunc(args.Number(1));
  const double day = std::trunc(args.Number(2));
  if (year < 0 || year >= 10000 || std::fabs(month) > 1e6 || std::fabs(day) > 1e8)
    RaiseFormulaError(ecNUM);
  if (year < 1900)
    year += 1900;
  return NumberResult(SerialOfDays(DaysOf(year, month, day), System1904(args)));
}

TwbFormulaValue Time(const TwbFormulaArgs& args) {
  const double seconds = std::trunc(args.Number(0)) * 3600 + std::trunc(args.Number(1)) * 60 +
                         std::trunc(args.Number(2));
  if (seconds < 0 || seconds > 1e12)
    RaiseFormulaError(ecNUM);
  return NumberResult(std::fmod(seconds, 86400) / 86400);
}

enum TDatePart : std::uint8_t { dpYear, dpMonth, dpDay, dpHour, dpMinute, dpSecond };

template <TDatePart Part> TwbFormulaValue PartFunction(const TwbFormulaArgs& args) {
  const TDateParts parts = PartsOf(SerialArg(args, 0), System1904(args));
  const int values[] = {parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute, parts.Second};
  return NumberResult(values[Part]);
}

// WEEKDAY types: 1 Sunday = 1; 2 Monday = 1; 3 Monday = 0; 11 to 17 the week starting on
// Monday ... Sunday = 1.
TwbFormulaValue Weekday(const TwbFormulaArgs& args) {
  const double serial = std::floor(SerialArg(args, 0));
  const int type = args.Has(1) ? args.Integer(1) : 1;
  // 0 = Sunday. The 1900 system counts its serials from a Sunday, fake leap day included.
  const int sunday0 = static_cast<int>(std::fmod(serial + (System1904(args) ? 5 : 6), 7));
  int first; // the day numbered 1 (or 0), as 0 = Sunday
  int base = 1;
  if (type == 1 || type == 17)
    first = 0;
  else if (type == 2 || type == 11)
    first = 1;
  else if (type == 3) {
    first = 1;
    base = 0;
  } else if (type >= 12 && type <= 16)
    first = type - 10;
  else
    RaiseFormulaError(ecNUM);
  return NumberResult((sunday0 - first + 7) % 7 + base);
}

// EDATE and EOMONTH: the date some months on, on the same day (cut to the month's end) or
// on the month's last day.
template <bool EndOfMonth> TwbFormulaValue MonthsOn(const TwbFormulaArgs& args) {
  const bool system1904 = System1904(args);
  const TDateParts start = PartsOf(std::floor(SerialArg(args, 0)), system1904);
  const double months = std::trunc(args.Number(1));
  if (std::fabs(months) > 120000)
    RaiseFormulaError(ecNUM);
  const double firstOfNext = DaysOf(start.Year, start.Month + months + 1, 1);
  const double lastDay = DecodeDateTime(firstOfNext - 1).Day;
  const double day = EndOfMonth ? lastDay : std::min<double>(start.Day, lastDay);
  return NumberResult(SerialOfDays(firstOfNext - 1 - lastDay + day, system1904));
}

TwbFormulaValue Today(const TwbFormulaArgs& args) {
  return NumberResult(std::floor(args.Evaluator().Calculation().Now()));
}

TwbFormulaValue Now(const TwbFormulaArgs& args) {
  return NumberResult(args.Evaluator().Calculation().Now());
}

constexpr TwbFormulaFunctionInfo Functions[] = {
    {"DATE", 3, 3, Date},
    {"DAY", 1, 1, PartFunction<dpDay>},
    {"EDATE", 2, 2, MonthsOn<false>},
    {"EOMONTH", 2, 2, MonthsOn<true>},
    {"HOUR", 1, 1, PartFunction<dpHour>},
    {"MINUTE", 1, 1, PartFunction<dpMinute>},
    {"MONTH", 1, 1, PartFunction<dpMonth>},
    {"NOW", 0, 0, Now},
    {"SECOND", 1, 1, PartFunction<dpSecond>},
    {"TIME", 3, 3, Time},
    {"TODAY", 0, 0, Today},
    {"WEEKDAY", 1, 2, Weekday},
    {"YEAR", 1, 1, PartFunction<dpYear>},
};

} // namespace

std::span<const TwbFormulaFunctionInfo> DateFormulaFunctions() {
  return Functions;
}

} // namespace wv
