#pragma once
// Reading the plain texts of a workbook part: names compared in ASCII letter case, whole
// numbers, numbers in the invariant format and cell references. None of these consults
// the user's locale, and none raises: a text that is not what was asked for says so.

#include "wbFormulaLayer.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace wv {

bool SameAsciiTextIgnoringCase(std::string_view a, std::string_view b) noexcept;

// An optional sign and decimal digits, nothing else; none on overflow of 32 bits.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text) noexcept;

// Blanks, an optional sign, digits with at most one "." (at least one digit), an optional
// exponent, blanks; or NAN, INF, +INF, -INF in any case. Values beyond a double do not
// parse.
std::optional<double> ParseInvariantNumber(std::string_view text) noexcept;

// The largest column index of a sheet, 0-based (column XFD).
inline constexpr std::int32_t MaxColumnIndex = 16383;
// The largest row index of a sheet, 0-based.
inline constexpr std::int32_t MaxRowIndex = 1048575;

struct TwbCellReference {
  std::int32_t Column = 0; // 0-based
  std::int32_t Row = 0;    // 0-based
};

// An A1 reference: column letters in any case, then the row number; either part may carry
// an absolute mark "$". Indexes are checked against the sheet limits.
std::optional<TwbCellReference> ParseCellReference(std::string_view text) noexcept;

// "A1:B2" or a single reference "A1", corners in any order; none when either corner does
// not parse.
std::optional<TwbCellArea> ParseCellArea(std::string_view text) noexcept;

} // namespace wv
