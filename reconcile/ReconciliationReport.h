#pragma once
// A reconciliation as the server computed it: the period, one row per exception or piece of
// information of every check (in the checks' order), the figures of the report's two chains
// per currency, and the period's payment orders. The window and the command-line tool present
// it; they compute nothing of their own but the chains' differences and whether it balances.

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

// The figures of the report's two chains in one currency (amounts of different currencies
// are never added up), each computed on its own by the server.
struct TReconciliationChain {
  std::string Currency;
  // The period's sales and returns (their count), and their credit - debit with what the
  // seller took off their orders' prices.
  int LineCount = 0;
  double LinesAmount = 0;
  // The receipts found for them on their payment days.
  double ReceiptsAmount = 0;
  // What is left to collect on the invoices of their orders.
  double OpenInvoicesAmount = 0;
  // The payouts' roll-forward: money in transit when the period began, what the period's
  // fetched lines bring the seller, what the period's payment orders netted and paid, money in
  // transit when it ended. None without any payment order, and then why.
  std::optional<double> TransitAtStart;
  std::optional<double> LinesRevenue;
  std::optional<double> Netted;
  std::optional<double> Paid;
  std::optional<double> TransitAtEnd;
  std::string PayoutsMissing;
};

// A payment order dated in the period, as the marketplace numbers it.
struct TReconciliationPaymentOrder {
  std::string Id;
  TDateTime Date = 0;
  double Paid = 0;
  int LineCount = 0;
  double Revenue = 0; // what its lines bring the seller
  double Netted = 0;  // what it took off (deductions, advances, corrections)
  double Difference = 0;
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
  std::vector<TReconciliationChain> Chains; // at least one
  std::vector<TReconciliationPaymentOrder> PaymentOrders;
};

// Differences up to this are none: the log keeps four decimals, the documents two (the
// server's zud_reconciliere_toleranta).
inline constexpr double ReconciliationTolerance = 0.01;

// One total per check, in the checks' order.
std::vector<TReconciliationCheckTotal>
ReconciliationCheckTotals(const TReconciliationReport& report);

// The number of rows of checks whose rows are exceptions.
int ReconciliationExceptions(const TReconciliationReport& report);

// The first chain: lines - receipts - open invoices, what neither a receipt nor an open
// invoice accounts for.
double UnexplainedAmount(const TReconciliationChain& chain);

// The second chain: in transit at the start + lines' revenue - netted - paid - in transit at
// the end; none without payouts.
std::optional<double> PayoutDifference(const TReconciliationChain& chain);

// Whether a difference is none: within the tolerance.
bool WithinTolerance(double difference);

// Whether the chain closes: both its differences within the tolerance (the payouts' one
// computed at all).
bool ChainCloses(const TReconciliationChain& chain);

// Balanced: no exception row, and every chain closes. Information rows do not count.
bool Balanced(const TReconciliationReport& report);

} // namespace wv
