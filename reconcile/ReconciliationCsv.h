#pragma once
// The exceptions as a CSV file that a spreadsheet program on the user's machine opens as it
// is: UTF-8 with a byte-order mark (without it the Windows spreadsheet reads the bytes in
// the ANSI code page), the regional list separator, numbers and dates under the regional
// settings, and CRLF line ends. A text the spreadsheet would turn into a number or run as a
// formula (an 18-digit transaction number, a leading zero, a leading "=", "+", "-" or "@")
// is written as the formula ="text", which shows the text exactly.

#include "ReconciliationReport.h"

#include <span>
#include <string>

namespace wv {

// The header line and the rows given (indexes into the report's rows, in that order).
std::string ReconciliationCsv(const TReconciliationReport& report, std::span<const int> rows);

void WriteReconciliationCsv(const std::string& path, const TReconciliationReport& report,
                            std::span<const int> rows);

} // namespace wv
