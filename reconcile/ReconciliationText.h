#pragma once
// The report's texts under the regional settings, as the window and the tool's text show
// them: amounts, the exceptions' cells, the summary's lines (one per check, then the two
// chains of each currency) and the period's state.

#include "ReconciliationColumns.h"

#include <optional>
#include <string>
#include <vector>

namespace wv {

// An amount with the regional decimal separator: two decimals, and up to the four the log
// keeps where the value has them; thousands grouped when asked (for reading, not for a
// spreadsheet to parse).
std::string AmountText(double value, bool grouped);

// A cell as the grid shows it: dates and times as the log grid shows them, amounts grouped.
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

// "1 incasare", "3 incasari": a count with its noun.
std::string CountText(int count, const char* one, const char* many);

// The rows, the exceptions and the information among them, as the grid's count says them.
std::string ReconciliationRowsText(const TReconciliationReport& report);

// The period's state in a few words: balanced or not, its exceptions and information rows
// counted apart, and the chains that do not close (with what they leave open) or cannot be
// made.
std::string ReconciliationStatusText(const TReconciliationReport& report);

// "dd.mm.yyyy - dd.mm.yyyy" under the regional short date format.
std::string ReconciliationPeriodText(const TReconciliationPeriod& period);

} // namespace wv
