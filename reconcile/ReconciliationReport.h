#pragma once
// A reconciliation as the server computed it: the period, one row per exception of every
// check (in the checks' order), and the totals of the report's two chains. The window and
// the command-line tool present it; they compute nothing of their own.

#include "DateTime.h"
#include "ReconciliationChecks.h"
#include "ReconciliationPeriod.h"

#include <optional>
#include <string>
#include <vector>

namespace wv {

struct TReconciliationRow {
  std::string Check; // the check's code
  std::string Reason;
  // The line the row is about (for a row of an order or of a type of lines, its first
  // line): its transaction date as the server wrote it, so that the line is found again
  // in the log, and as a value.
  std::string TransactionDateText;
  std::optional<TDateTime> TransactionDate;
  std::string TransactionNo;
  std::string TransactionType;
  std::optional<TDateTime> PaymentDate;
  std::optional<TDateTime> OrderDate;
  std::string OrderNumber;
  std::string Documents;
  int LineCount = 0;
  std::optional<double> LinesAmount;
  std::optional<double> ErpAmount;
  std::optional<double> Difference;
  // The line has no receipt at all, so the generation can make it.
  bool MissingReceipt = false;
};

struct TReconciliationSummary {
  // The period's sales and returns, and their credit - debit.
  int LineCount = 0;
  double LinesAmount = 0;
  // The receipts found for them on their payment days.
  double ReceiptsAmount = 0;
  // What is left to collect on the invoices of their orders.
  double OpenInvoicesAmount = 0;
  // The other lines, as what they take off the payouts: commission, and the rest.
  double CommissionAmount = 0;
  double DeductionsAmount = 0;
  // What the marketplace paid; none without its payment orders, and then why.
  std::optional<double> PayoutsAmount;
  std::string PayoutsMissing;
};

struct TReconciliationCheckTotal {
  const TReconciliationCheck* Check;
  int Count = 0;
  // The sum of the rows' differences (of the lines' amounts where a row has no difference).
  double Amount = 0;
};

struct TReconciliationReport {
  TReconciliationPeriod Period;
  std::vector<TReconciliationRow> Rows;
  TReconciliationSummary Summary;
};

// One total per check, in the checks' order.
std::vector<TReconciliationCheckTotal>
ReconciliationCheckTotals(const TReconciliationReport& report);

// Whether a row of a check whose rows are exceptions was found.
bool OutOfBalance(const TReconciliationReport& report);

// The first chain: lines - receipts - open invoices, what neither a receipt nor an open
// invoice accounts for.
double UnexplainedAmount(const TReconciliationSummary& summary);

// The second chain: lines - commission - deductions - payouts; none without payouts.
std::optional<double> PayoutDifference(const TReconciliationSummary& summary);

} // namespace wv
