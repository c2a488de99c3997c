#pragma once
// What the caller of a fetch from the marketplace sees while it runs: the transaction types it
// fetches, where it has got to, the clock it waits by, and its failure. Nothing here holds the
// API's JSON, so the windows that show a fetch do not see it.

#include "Exception.h"

#include <chrono>
#include <cstddef>
#include <string_view>

namespace wv {

// A failure of the fetch, with the message the user is to see.
class EMarketplaceError : public Exception {
public:
  using Exception::Exception;
};

// Time as the client waits: the real clock, or a test's.
class TMarketplaceClock {
public:
  virtual ~TMarketplaceClock() = default;
  virtual std::chrono::steady_clock::time_point Now() = 0;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

class TSystemClock final : public TMarketplaceClock {
public:
  std::chrono::steady_clock::time_point Now() override;
  void Sleep(std::chrono::milliseconds duration) override;
};

struct TFetchedType {
  std::string_view Name;    // the transactionType asked for
  std::string_view Service; // the path of the service that gives it
  bool Settlement;          // a settlement line of the log, else a payout record
};

// The transaction types fetched, in the order they are fetched within a window of days: the
// sales and returns the receipts need, then the payment orders and the deductions they net,
// which the payouts' check needs.
inline constexpr TFetchedType FetchedTypes[] = {
    {"Sale", "settlements", true},
    {"Return", "settlements", true},
    {"PaymentOrder", "otherfinancials", false},
    {"DeductionInvoices", "otherfinancials", false},
};

struct TSettlementProgress {
  int Window = 0; // 1-based
  int Windows = 0;
  std::string_view TransactionType;
  int Page = 0; // 1-based
  int Pages = 0;
  std::size_t Lines = 0; // settlement lines received so far
};

} // namespace wv
