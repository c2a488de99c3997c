#pragma once
// The ISO 8601 texts of cells typed as dates (t="d"): a calendar date, a date with a time of
// day, or a time of day alone, as spreadsheet programs write them.

#include "DateTime.h"

#include <optional>
#include <string_view>

namespace wv {

// YYYY-MM-DD, YYYY-MM-DDThh:mm[:ss[.f...]] or hh:mm[:ss[.f...]], with an optional "Z" after a
// time. The result counts days from 30 December 1899 (a time alone is a fraction of a day).
// A zone offset, a date that does not exist, a part out of range or anything else gives
// none: an offset would move the time the user sees.
std::optional<TDateTime> ParseISODateTime(std::string_view text) noexcept;

} // namespace wv
