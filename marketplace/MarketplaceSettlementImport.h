#pragma once
// Stores the settlement lines fetched from the marketplace, with their payout data and the
// payout records, all or none, through the same log function as the workbook import,
// telling it that they come from the API. The log's
// key holds the transaction date, so a line whose date was written in another time zone
// than before would be stored a second time; before anything is sent, a transaction number
// that the log already holds at another instant stops the import.
//
// ImportMarketplaceSettlements is the whole import of a range of days, as the import
// window's "Preluare din Trendyol" and the command-line tool's scheduled import run it.

#include "HttpTransport.h"
#include "MarketplaceSettlements.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace wv {

class TPgConnection;

// What the log function did with the lines of a document.
struct TSettlementLogCounts {
  std::int64_t NewLines = 0;
  std::int64_t StoredLines = 0; // already in the log, filled in or not
  std::int64_t FilledLines = 0; // already in the log, with empty members filled in
};

class TMarketplaceSettlementImport {
public:
  explicit TMarketplaceSettlementImport(TPgConnection& conZud);

  // Fails with a message naming the first number found at another instant, or with the
  // log function's message; stores nothing then.
  TSettlementLogCounts Send(const TMarketplaceDocument& document);

private:
  void CheckDates(const TMarketplaceDocument& document);

  TPgConnection& FConnection;
};

using TTransportFactory =
    std::function<std::unique_ptr<THttpTransport>(const TMarketplaceCredentials&)>;

struct TMarketplaceImportSteps {
  // Told after each page; false ends the fetch with EAbort, before anything is stored.
  std::function<bool(const TSettlementProgress&)> Progress;
  // Told when the lines go to the log, and about every 50 ms while the server stores them.
  std::function<void(std::int64_t lines)> Storing;
};

// The company's credentials (trendyol_api_cont), every record of the days from `from` to
// `to` in their time zone, and the lines stored. Without a factory the transport is HTTPS
// through libcurl.
TSettlementLogCounts ImportMarketplaceSettlements(TPgConnection& conZud,
                                                  const TTransportFactory& transport,
                                                  TMarketplaceClock& clock, TCalendarDay from,
                                                  TCalendarDay to,
                                                  const TMarketplaceImportSteps& steps = {});

} // namespace wv
