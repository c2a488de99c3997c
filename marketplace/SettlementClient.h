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

#include "FetchProgress.h"
#include "MarketplaceCredentials.h"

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

struct TSettlementRecord {
  std::string_view TransactionType; // one of FetchedTypes: the type that was asked for
  nlohmann::json Item;              // an object of the page's content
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
