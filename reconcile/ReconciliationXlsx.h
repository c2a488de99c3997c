#pragma once
// The report as an .xlsx workbook: a summary sheet (the period, a line per check and the two
// chains) and an exceptions sheet (a header row, frozen and with filters, then the rows).
// Numbers are numbers and dates are dates under the workbook's built-in date formats, which
// a spreadsheet program shows in the user's own regional format.

#include "ReconciliationReport.h"

#include <span>
#include <string>

namespace wv {

// The rows given (indexes into the report's rows, in that order) go to the exceptions sheet.
void WriteReconciliationXlsx(const std::string& path, const TReconciliationReport& report,
                             std::span<const int> rows);

} // namespace wv
