#pragma once
// The "cells" command: every cell present on every sheet, as the cell text the import
// would read, written as one JSON document.

#include <string>

namespace wv {

class TwbCustomSpreadSheet;

// {"sheets":[{"name":…,"visible":…,"active":…,"cells":{"A1":"text",…}},…]}, cells in row
// order and, within a row, in column order.
std::string CellsJson(const TwbCustomSpreadSheet& book);

// "A1" for 0-based row and column indexes.
std::string CellName(int row, int column);

} // namespace wv
