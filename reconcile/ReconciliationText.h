#pragma once
// The report's texts under the regional settings, as the window and the tool's text show
// them: amounts, the exceptions' cells, the summary's lines (one per check, then the two
// chains of each currency) and the period's state.

#include "AmountText.h"
#include "ReconciliationColumns.h"

#include <optional>
#include <string>
#include <vector>

namespace wv {

// A cell as the grid shows it: dates and times as the regional settings write them (as the
// log grid shows them), amounts grouped.
std::string ReconciliationCellText(const TReconciliationCell& cell, TReconciliationColumnKind kind);

struct TReconciliationSummaryLine {
  std::string Code; // the check's code; empty for the lines of the chains
  std::string Label;
  std::optional<int> Count;
  std::optional<double> Amount;
  std::string Note;
};

std::vector<TReconciliationSummaryLine>
ReconciliationSummaryLines(const TReconciliationReport& report);

// The rows, the exceptions and the information among them, as the grid's count says them.
std::string ReconciliationRowsText(const TReconciliationReport& report);

// The period's state in a few words: balanced or not, its exceptions and information rows
// counted apart, and the chains that do not close (with what they leave open) or cannot be
// made.
std::string ReconciliationStatusText(const TReconciliationReport& report);

// A text of the server's (a row's reason or documents) with the days it writes as yyyy-mm-dd
// written as the regional settings write a day, as every date the program shows.
std::string RegionalDays(const std::string& text);

// "dd.mm.yyyy - dd.mm.yyyy" under the regional short date format.
std::string ReconciliationPeriodText(const TReconciliationPeriod& period);

} // namespace wv
