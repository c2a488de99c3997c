#pragma once
// The "cells" command: every cell present on every sheet, as the cell text the import
// would read, written as one JSON document.

#include <iosfwd>
#include <string>

namespace wv {

class TwbWorkbook;

// {"sheets":[{"name":…,"visible":…,"active":…,"cells":{"A1":"text",…}},…]} and a line
// end, cells in row order and, within a row, in column order. Written in pieces, so a big
// workbook never stands in memory twice.
void WriteCellsJson(std::ostream& out, const TwbWorkbook& book);

} // namespace wv
