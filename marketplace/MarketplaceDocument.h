#pragma once
// The document of a fetch from the marketplace, as the import stores it: two parts, each
// stored whole or not at all. The settlement lines (for the log function, their keys for the
// date guard, their payout data beside them) and the payout records; each with the record of
// what was asked for it, and each with the failure that keeps it from being stored.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wv {

struct TMarketplaceDocument {
  std::string Text = "[]"; // the JSON array of the lines, as the log function takes it
  // Each line's transactionNo and transactionDate texts, in document order.
  std::vector<std::pair<std::string, std::string>> Keys;
  std::string LinePayouts = "[]"; // the JSON array of LinePayoutMembers, a member per line
  std::string LineFetches = "[]"; // what was asked for the lines (trendyol_preluari's rows)
  std::optional<std::string> LinesFailure;

  std::string Payouts = "[]"; // the JSON array of PayoutMembers, a member per payout record
  std::string PayoutFetches = "[]";
  std::optional<std::string> PayoutsFailure;

  // The transaction types the storefront does not serve, by the names the user reads.
  std::vector<std::string> NotServed;
  // The requests the other-financials service answered with a server error that stayed
  // ("PaymentOrder 01.11.2026-14.11.2026"), taken as without records.
  std::vector<std::string> Unanswered;
};

} // namespace wv
