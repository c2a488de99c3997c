#pragma once
// Sizes as a workbook writes them (column widths in characters of the default font's digit
// width, indents in spaces, row heights in points) turned into the pixels the sheet keeps.
// The digit width is that of the default font at its default size.

#include <cmath>
#include <cstdint>

namespace wv {

inline constexpr int XLSXMaxDigitWidth = 7;

// The width of `characters` digits plus the cell padding, as spreadsheet programs round it.
inline std::int32_t ColumnWidthToPixels(double characters) {
  return static_cast<std::int32_t>(std::trunc(
      (256 * characters + std::trunc(128.0 / XLSXMaxDigitWidth)) / 256 * XLSXMaxDigitWidth));
}

inline std::int32_t IndentToPixels(std::int32_t spaces) {
  return spaces * 3 * XLSXMaxDigitWidth / 2;
}

inline std::int32_t PointsToPixels(double points) {
  return static_cast<std::int32_t>(std::lround(points * 96 / 72));
}

} // namespace wv
