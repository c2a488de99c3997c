#pragma once
// Stores a fetch from the marketplace in its two parts, each whole or not at all and each in a
// call of its own: the settlement lines with their payout data, through the same log function
// as the workbook import (telling it that they come from the API), and the payout records.
// A part that could not be fetched, or that the server refuses, is said with its reason; the
// other part is stored all the same. The log's key holds the transaction date, so a line
// whose date was written in another time zone than before would be stored a second time;
// before the lines are sent, a transaction number that the log already holds at another
// instant stops their part.
//
// ImportMarketplaceSettlements is the whole import of a range of days, as the import
// window's "Preluare din Trendyol" and the command-line tool's scheduled import run it.

#include "HttpTransport.h"
#include "MarketplaceSettlements.h"
#include "SettlementLogCounts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wv {

class TPgConnection;

// What the log function and the payout data did with the lines of a fetch: besides the log
// function's counts, the stored lines the marketplace now gives another payment date,
// commission invoice serial or payment order.
struct TApiLogCounts : TSettlementLogCounts {
  std::int64_t PaymentDates = 0;
  std::int64_t Serials = 0;
  std::int64_t PaymentOrders = 0;
};

struct TPayoutCounts {
  std::int64_t New = 0;
  std::int64_t Changed = 0;
};

struct TMarketplaceImportResult {
  TApiLogCounts Lines;
  std::optional<std::string> LinesFailure; // why the lines were not stored
  TPayoutCounts Payouts;
  std::optional<std::string> PayoutsFailure;
  std::vector<std::string> NotServed;
  std::vector<std::string> Unanswered;

  bool Failed() const { return LinesFailure || PayoutsFailure; }
};

// The counts and the notes, a line each, as the user reads them after a fetch.
std::string ImportSummaryText(const TMarketplaceImportResult& result);
// The parts that were not stored, with their reasons; empty when both were.
std::string ImportFailureText(const TMarketplaceImportResult& result);

class TMarketplaceSettlementImport {
public:
  explicit TMarketplaceSettlementImport(TPgConnection& conZud);

  TMarketplaceImportResult Send(const TMarketplaceDocument& document);

private:
  TApiLogCounts SendLines(const TMarketplaceDocument& document);
  TPayoutCounts SendPayouts(const TMarketplaceDocument& document);
  void CheckDates(const TMarketplaceDocument& document);

  TPgConnection& FConnection;
};

// What the company's database knows before a fetch of the storefront's days from..to.
TMarketplaceFetchPlan ReadMarketplaceFetchPlan(TPgConnection& conZud, const std::string& storeFront,
                                               TCalendarDay from, TCalendarDay to);

using TTransportFactory =
    std::function<std::unique_ptr<THttpTransport>(const TMarketplaceCredentials&)>;

struct TMarketplaceImportSteps {
  // Told after each page; false ends the fetch with EAbort, before anything is stored.
  std::function<bool(const TSettlementProgress&)> Progress;
  // Told when the lines go to the log, and about every 50 ms while the server stores them.
  std::function<void(std::int64_t lines)> Storing;
};

// The company's credentials (trendyol_api_cont), every record of the days from `from` to
// `to` in their time zone, and both parts stored. Without a factory the transport is HTTPS
// through libcurl.
TMarketplaceImportResult ImportMarketplaceSettlements(TPgConnection& conZud,
                                                      const TTransportFactory& transport,
                                                      TMarketplaceClock& clock, TCalendarDay from,
                                                      TCalendarDay to,
                                                      const TMarketplaceImportSteps& steps = {});

} // namespace wv
