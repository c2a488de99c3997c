#pragma once
// Asks the marketplace's current-account statement services for the records of one
// transaction type (a request takes one type): those of a range of days (the services refuse a
// range of 15 days, so a caller asks for 14 at most) or the lines of one payment order (the
// paymentOrderId filter), every page of the answer. Requests are paced to the documented limit
// of 50 per 10 seconds on one endpoint; a 429 answer is waited out (Retry-After, else a growing
// pause); a 5xx answer or a broken connection is retried with a growing pause for about two
// minutes; a redirect stops everything naming the new address; any other failure stops
// everything with the HTTP status and the service's own words, a refused key pair and an
// unreachable host said so a seller can act on them.

#include "FetchProgress.h"
#include "MarketplaceCredentials.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

class THttpTransport;

struct TSettlementRecord {
  std::string_view TransactionType; // the LogName of the type that was asked for
  nlohmann::json Item;              // an object of the page's content
};

// Which records a request asks for: those whose transaction date lies in [From, To] (epoch
// milliseconds, both included), or, with a PaymentOrder, the lines that payment order paid,
// whatever their dates.
struct TRequestScope {
  std::int64_t From = 0, To = 0;
  std::string PaymentOrder;
};

enum class TTypeAnswer {
  Records,
  // The storefront refused the first request as unknown: an HTTP 400 or 404 whose answer names
  // the type (from the other-financials service, any 404: a storefront without the service); a
  // request by payment order, any 400 or 404 (the storefront does not take the filter).
  Refused,
  // The other-financials service kept answering the first page with HTTP 500, as it does for
  // a type without records; taken as none.
  ServerError,
};

class TSettlementClient {
public:
  static constexpr int PageSize = 1000;

  TSettlementClient(const TMarketplaceCredentials& credentials, THttpTransport& transport,
                    TMarketplaceClock& clock);

  // Every page of `type` in `scope`, appended to `records`. A refusal counts as such only
  // on the type's `first` request; later it fails the fetch. `pageDone` is told after each
  // page (1-based page, pages); when it returns false the fetch ends with EAbort.
  TTypeAnswer FetchType(const TFetchedType& type, const TRequestScope& scope, bool first,
                        std::vector<TSettlementRecord>& records,
                        const std::function<bool(int page, int pages)>& pageDone);

private:
  struct TRequest;
  enum class TOutcome { Body, Refused, ServerError };

  TOutcome Request(const TRequest& request, std::string& body);
  [[noreturn]] void Unreachable(const TRequest& request, int attempts);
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
