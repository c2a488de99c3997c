#include "ReconciliationReport.h"

namespace wv {

std::vector<TReconciliationCheckTotal>
ReconciliationCheckTotals(const TReconciliationReport& report) {
  std::vector<TReconciliationCheckTotal> totals;
  for (const TReconciliationCheck& check : ReconciliationChecks())
    totals.push_back({&check});
  for (const TReconciliationRow& row : report.Rows) {
    const TReconciliationCheck& check = ReconciliationCheck(row.Check);
    TReconciliationCheckTotal& total =
        totals[static_cast<std::size_t>(&check - ReconciliationChecks().data())];
    ++total.Count;
    total.Amount += row.Difference ? *row.Difference : row.LinesAmount.value_or(0);
  }
  return totals;
}

bool OutOfBalance(const TReconciliationReport& report) {
  for (const TReconciliationRow& row : report.Rows)
    if (ReconciliationCheck(row.Check).Exception)
      return true;
  return false;
}

double UnexplainedAmount(const TReconciliationSummary& summary) {
  return summary.LinesAmount - summary.ReceiptsAmount - summary.OpenInvoicesAmount;
}

std::optional<double> PayoutDifference(const TReconciliationSummary& summary) {
  if (!summary.PayoutsAmount)
    return std::nullopt;
  return summary.LinesAmount - summary.CommissionAmount - summary.DeductionsAmount -
         *summary.PayoutsAmount;
}

} // namespace wv
