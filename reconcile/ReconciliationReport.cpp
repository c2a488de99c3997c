#include "ReconciliationReport.h"

#include <algorithm>
#include <cmath>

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

int ReconciliationExceptions(const TReconciliationReport& report) {
  int exceptions = 0;
  for (const TReconciliationRow& row : report.Rows)
    exceptions += ReconciliationCheck(row.Check).Exception ? 1 : 0;
  return exceptions;
}

double UnexplainedAmount(const TReconciliationChain& chain) {
  return chain.LinesAmount - chain.ReceiptsAmount - chain.OpenInvoicesAmount;
}

std::optional<double> PayoutDifference(const TReconciliationChain& chain) {
  if (!chain.TransitAtStart || !chain.LinesRevenue || !chain.Netted || !chain.Paid ||
      !chain.TransitAtEnd)
    return std::nullopt;
  return *chain.TransitAtStart + *chain.LinesRevenue - *chain.Netted - *chain.Paid -
         *chain.TransitAtEnd;
}

bool WithinTolerance(double difference) {
  // A hair over the tolerance: the figures are sums of doubles of four decimals.
  return std::fabs(difference) <= ReconciliationTolerance + 1e-9;
}

bool ChainCloses(const TReconciliationChain& chain) {
  const std::optional<double> payouts = PayoutDifference(chain);
  return WithinTolerance(UnexplainedAmount(chain)) && payouts && WithinTolerance(*payouts);
}

bool Balanced(const TReconciliationReport& report) {
  return ReconciliationExceptions(report) == 0 &&
         std::all_of(report.Chains.begin(), report.Chains.end(), ChainCloses);
}

} // namespace wv
