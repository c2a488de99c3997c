#pragma once
// The document of a range of calendar days, straight from the marketplace: the days are
// taken in the credentials' time zone, in windows of 14; every transaction type the storefront
// serves is fetched for each window (the payout records first); then the lines of each payment
// order fetched, by the paymentOrderId filter, so that a line paid weeks after its day takes
// its payment order; where the storefront refuses that filter, the days of the lines still
// awaiting a payment order are fetched again. The lines are written as the workbook import
// writes its own; their name in the log ("API " and the range under the user's short date
// format) says where they came from.

#include "Calendar.h"
#include "FetchProgress.h"
#include "MarketplaceCredentials.h"
#include "MarketplaceDocument.h"

#include <compare>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

class THttpTransport;

// What the company's database knows before a fetch (MarketplaceFetchPlan.cpp reads it).
struct TMarketplaceFetchPlan {
  // The types the storefront refused lately as unknown: not asked again.
  std::set<std::string> NotServed;
  // The payment orders whose lines an earlier fetch brought by the filter.
  std::set<std::string> PaymentOrdersFetched;
  // The days of the lines still without a payment order that the marketplace should have paid
  // by now, fetched again where the storefront refuses the filter.
  std::vector<TCalendarDay> AwaitingPayment;
};

// A failure of one part is the document's, not an exception: the other part is still
// fetched and stored. A host that takes no connection or a refused key pair fails the whole
// fetch (EMarketplaceAccessError); a cancel (the progress returning false) ends it with EAbort.
TMarketplaceDocument
FetchMarketplaceSettlements(const TMarketplaceCredentials& credentials, THttpTransport& transport,
                            TMarketplaceClock& clock, TCalendarDay from, TCalendarDay to,
                            const TMarketplaceFetchPlan& plan = {},
                            const std::function<bool(const TSettlementProgress&)>& progress = {});

} // namespace wv
