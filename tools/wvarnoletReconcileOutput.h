#pragma once
// The tool's two printed forms of a report: text for reading in a terminal (the summary's
// lines, then the exceptions in aligned columns) and JSON for other programs (numbers as
// numbers, dates as ISO texts).

#include "ReconciliationReport.h"

#include <iosfwd>

namespace wv {

void WriteReconciliationText(std::ostream& out, const TReconciliationReport& report);
void WriteReconciliationJson(std::ostream& out, const TReconciliationReport& report);

} // namespace wv
