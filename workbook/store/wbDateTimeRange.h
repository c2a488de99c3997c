#pragma once
// The range of date-time values a cell accepts, and the rounding that keeps a serial from
// showing binary noise as a millisecond.

#include "DateTime.h"

namespace wv {

constexpr TDateTime wbMinDateTime = -657434;            // 1 January 100
constexpr TDateTime wbMaxDateTime = 2958465.9999999884; // 31 December 9999, 23:59:59.999
// 1 January 1904, where the 1904 date system of a workbook counts from, in days from
// 30 December 1899.
constexpr TDateTime Serial1904 = 1462;

// Rounded to 9 decimals (ties to even); values too large for that are left as they are.
// Whole numbers stay exact.
TDateTime RoundToNineDecimals(TDateTime value);

} // namespace wv
