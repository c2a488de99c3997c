#pragma once
// What the caller of a fetch from the marketplace sees while it runs: the transaction types it
// fetches, where it has got to, the clock it waits by, and its failure. Nothing here holds the
// API's JSON, so the windows that show a fetch do not see it.

#include "Exception.h"
#include "MarketplaceTransactionTypes.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace wv {

// A failure of the fetch, with the message the user is to see.
class EMarketplaceError : public Exception {
public:
  using Exception::Exception;
};

// The marketplace's host took no connection, or refused the key pair: no part of a fetch can
// succeed, and the whole fetch fails with it.
class EMarketplaceAccessError : public EMarketplaceError {
public:
  using EMarketplaceError::EMarketplaceError;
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

// What a fetch asks for, in its order: the days of the range; the lines of each payment order
// it brought; where the storefront does not filter by payment order, the days of the lines
// still awaiting one.
enum class TFetchStage { Days, PaymentOrders, UnpaidDays };

struct TSettlementProgress {
  TFetchStage Stage = TFetchStage::Days;
  int Window = 0; // 1-based: the window of days, or the payment order, within the stage
  int Windows = 0;
  std::string_view TransactionType;
  int Page = 0; // 1-based
  int Pages = 0;
  std::size_t Lines = 0; // settlement lines received so far
};

// Where the fetch is, without the type and the page: "Fereastra 2 din 3", "Ordinul de plata 1
// din 4", "Liniile inca neplatite, fereastra 1 din 2".
std::string FetchStageText(const TSettlementProgress& progress);

} // namespace wv
