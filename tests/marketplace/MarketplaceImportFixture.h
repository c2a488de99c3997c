#pragma once
// A company database, the stand-in marketplace and a clock that does not wait: what the tests
// of the import from the marketplace share.

#include "CurlTransport.h"
#include "FormatSettings.h"
#include "MarketplaceSettlementImport.h"
#include "MarketplaceSettlements.h"
#include "PgQuery.h"
#include "ReplayServer.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace wv::test {

constexpr std::int64_t Day = 86'400'000;
constexpr std::int64_t November1 = 1'793'480'400'000; // 00:00 in Istanbul

class TNoWaitClock final : public TMarketplaceClock {
public:
  std::chrono::steady_clock::time_point Now() override { return FNow; }
  void Sleep(std::chrono::milliseconds duration) override { FNow += duration; }

private:
  std::chrono::steady_clock::time_point FNow{};
};

class MarketplaceImport : public testing::Test {
protected:
  test::TTestDatabase Company{test::TTestDatabaseKind::Company};
  TPgConnection Connection{Company.Settings()};
  test::TReplayScenario Replay;
  TNoWaitClock Clock;
  TFormatSettings Saved = FormatSettings();

  void SetUp() override {
    TFormatSettings settings;
    settings.DecimalSeparator = ",";
    settings.ShortDateFormat = "dd.mm.yyyy";
    settings.LongTimeFormat = "hh:nn:ss";
    SetFormatSettings(settings);
  }
  void TearDown() override { SetFormatSettings(Saved); }

  // The counts of the log function, as "new stored filled"; the failure of either part is
  // raised.
  std::string Import(const TMarketplaceCredentials& credentials, TCalendarDay from,
                     TCalendarDay to) {
    TCurlTransport transport(credentials.ApiKey, credentials.ApiSecret);
    const TMarketplaceImportResult result =
        TMarketplaceSettlementImport(Connection)
            .Send(FetchMarketplaceSettlements(credentials, transport, Clock, from, to));
    if (result.Failed())
      throw Exception(result.LinesFailure ? *result.LinesFailure : *result.PayoutsFailure);
    return std::to_string(result.Lines.NewLines) + " " + std::to_string(result.Lines.StoredLines) +
           " " + std::to_string(result.Lines.FilledLines);
  }

  // The whole import of the company (its credentials in trendyol_api_cont), as the window and
  // the nightly job run it.
  TMarketplaceImportResult ImportCompany(TCalendarDay from, TCalendarDay to) {
    return ImportMarketplaceSettlements(Connection, {}, Clock, from, to);
  }

  std::string Scalar(const std::string& sql) {
    TPgQuery query(Connection, sql);
    query.Open();
    return query.Field(0, 0).AsString();
  }
};

} // namespace wv::test
