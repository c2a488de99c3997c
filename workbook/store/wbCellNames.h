#pragma once
// How cells are named for people: columns by letters ("A" for index 0, "Z", "AA", ...,
// "XFD") and a cell by its column letters and 1-based row number ("A1").

#include <cstdint>
#include <string>

namespace wv {

// Appends nothing for a negative column.
void AppendColumnName(std::string& out, std::int32_t column);
std::string ColumnName(std::int32_t column);

void AppendCellName(std::string& out, std::int32_t row, std::int32_t column);
std::string CellName(std::int32_t row, std::int32_t column);

} // namespace wv
