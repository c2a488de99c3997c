#pragma once
// Fetches records from the marketplace's current-account statement services: the
// settlements (sales and returns) and, where the storefront's service provides them, the
// other financials (payment orders and their deductions). The range is cut into windows of
// 14 days (the services refuse a range of 15 days, and integrators meet the refusal at the
// limit itself), each window is asked for once per transaction type (a request takes one
// type), and every page of each answer is read. Requests are paced to the documented limit of 50
// per 10 seconds on one endpoint; a 429 answer is waited out (Retry-After, else a growing pause), a
// 5xx answer or a broken connection is retried a few times, a redirect stops everything naming the
// new address, and any other failure stops everything with the HTTP status and the service's own
// error text.

#include "Exception.h"
#include "MarketplaceCredentials.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

class THttpTransport;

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

struct TSettlementRecord {
  std::string_view TransactionType; // one of FetchedTypes: the type that was asked for
  nlohmann::json Item;              // an object of the page's content
};

struct TSettlementProgress {
  int Window = 0; // 1-based
  int Windows = 0;
  std::string_view TransactionType;
  int Page = 0; // 1-based
  int Pages = 0;
  std::size_t Lines = 0; // settlement lines received so far
};

class TSettlementClient {
public:
  // A window holds this many milliseconds, its first and last included.
  static constexpr std::int64_t WindowMilliseconds = 14LL * 24 * 60 * 60 * 1000;
  static constexpr int PageSize = 1000;

  TSettlementClient(const TMarketplaceCredentials& credentials, THttpTransport& transport,
                    TMarketplaceClock& clock);

  // Every record of the types above whose transaction date lies in [from, to] (epoch
  // milliseconds, both included). A storefront whose other-financials service is not there
  // (HTTP 404 to its first request) gives no payout records, and the fetch goes on without
  // them. `progress` is told after each page; when it returns false the fetch ends with
  // EAbort.
  std::vector<TSettlementRecord>
  Fetch(std::int64_t from, std::int64_t to,
        const std::function<bool(const TSettlementProgress&)>& progress = {});

private:
  // The page, or null when the service answered 404 and `missing` allows it.
  nlohmann::json GetPage(const TFetchedType& type, std::int64_t from, std::int64_t to, int page,
                         bool missing);
  std::optional<std::string> Request(const std::string& url, const std::string& what, bool missing);
  void Pace();
  std::string Clean(std::string text) const;

  const TMarketplaceCredentials& FCredentials;
  const std::string FHost;
  THttpTransport& FTransport;
  TMarketplaceClock& FClock;
  std::vector<std::string> FHeaders;
  std::deque<std::chrono::steady_clock::time_point> FSent;
};

} // namespace wv
