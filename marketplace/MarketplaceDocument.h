#pragma once
// The settlement document of a fetch from the marketplace, as the import stores it: the lines
// for the log function, their keys for the date guard, and the payout data beside them.

#include <string>
#include <utility>
#include <vector>

namespace wv {

struct TMarketplaceDocument {
  std::string Text; // the JSON array of the lines, as the log function takes it
  // Each line's transactionNo and transactionDate texts, in document order.
  std::vector<std::pair<std::string, std::string>> Keys;
  std::string LinePayouts; // the JSON array of LinePayoutMembers, a member per line
  std::string Payouts;     // the JSON array of PayoutMembers, a member per payout record
};

} // namespace wv
