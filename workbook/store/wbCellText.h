#pragma once
// Cell texts: what the import reads of every cell. Numbers follow the number format of
// the cell's style only in kind: a date or date-time format gives a date text, a time
// format a time text, anything else the general number text. Every text uses the
// process-wide regional settings.

#include "wbCell.h"
#include "wbNumberFormatElements.h"

#include <optional>
#include <string>
#include <string_view>

namespace wv {

// The date-time view of a float cell: its value rounded to 9 decimals, when its format
// reads it as a date-time (TwbFormatHandle::NumberKind).
std::optional<TDateTime> TryGetDateTimeValue(const TwbCell& cell);

// The short date, followed by a space and the long time when the time of day (rounded to
// the millisecond) is not 0. A workbook in the 1904 date system counts from 1 January 1904.
std::string DateTimeText(TDateTime value, bool dateSystem1904);

// The time of day alone, in the long time format.
std::string TimeText(double value);

// A time under an elapsed-time format ([h], [mm], [ss]): the long time format with the
// whole count of the elapsed unit in place of that unit and without the larger units
// (1.5 under [h]:mm:ss gives 36:00:00 where the long time format is hh:nn:ss).
std::string ElapsedTimeText(double value, TwbNumberFormatElementKind unit);

// The cell's text (AsString) without a copy where it can: a shared text is read in place,
// any other value is written into `scratch`.
std::string_view CellTextView(const TwbCell& cell, std::string& scratch);

// A value as text: null gives "", numbers their general number text, texts themselves.
std::string VariantText(const TwbVariant& value, bool dateSystem1904);

} // namespace wv
