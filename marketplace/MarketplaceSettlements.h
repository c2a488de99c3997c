#pragma once
// The settlement document of a range of calendar days, straight from the marketplace:
// the days are taken in the credentials' time zone, every Sale and Return record of them
// is fetched with the payment orders and deductions where the service gives them, and the
// lines are written as the workbook import writes its own. Its name in
// the log ("API " and the range under the user's short date format) says where the lines
// came from.

#include "FetchProgress.h"
#include "MarketplaceCredentials.h"
#include "MarketplaceDocument.h"

#include <functional>
#include <optional>
#include <string_view>

namespace wv {

class THttpTransport;

struct TCalendarDay {
  int Year = 0, Month = 0, Day = 0;
};

// A day written yyyy-mm-dd; nothing for any other text or a day that does not exist.
std::optional<TCalendarDay> ParseCalendarDay(std::string_view text);

TMarketplaceDocument
FetchMarketplaceSettlements(const TMarketplaceCredentials& credentials, THttpTransport& transport,
                            TMarketplaceClock& clock, TCalendarDay from, TCalendarDay to,
                            const std::function<bool(const TSettlementProgress&)>& progress = {});

} // namespace wv
