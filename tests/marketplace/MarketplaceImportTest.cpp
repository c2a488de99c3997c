#include "CurlTransport.h"
#include "Dialogs.h"
#include "FormatSettings.h"
#include "MarketplaceFetch.h"
#include "MarketplaceSettlementImport.h"
#include "MarketplaceSettlements.h"
#include "MarketplaceTimeZone.h"
#include "PgQuery.h"
#include "ReplayServer.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

using test::SettlementItem;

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

  // The counts of the log function, as "new stored filled".
  std::string Import(const TMarketplaceCredentials& credentials, TCalendarDay from,
                     TCalendarDay to) {
    TCurlTransport transport(credentials.ApiKey, credentials.ApiSecret);
    const TSettlementLogCounts counts =
        TMarketplaceSettlementImport(Connection)
            .Send(FetchMarketplaceSettlements(credentials, transport, Clock, from, to));
    return std::to_string(counts.NewLines) + " " + std::to_string(counts.StoredLines) + " " +
           std::to_string(counts.FilledLines);
  }

  std::string Scalar(const std::string& sql) {
    TPgQuery query(Connection, sql);
    query.Open();
    return query.Field(0, 0).AsString();
  }
};

TEST_F(MarketplaceImport, StoresAFortyDayRangeOnceAndTheSameRangeAgainAddsNothing) {
  // In Bucharest's time, whose clocks go back in the night of 25 October. Every instant has
  // milliseconds, which the document's times do not carry.
  TMarketplaceCredentials credentials = Replay.Credentials();
  credentials.TimeZone = "Europe/Bucharest";
  const TMarketplaceTimeZone bucharest(credentials.TimeZone);
  const std::int64_t october1 = bucharest.StartOfDay(2026, 10, 1);
  nlohmann::json sales = nlohmann::json::array(), returns = nlohmann::json::array();
  for (int i = 0; i < 40; ++i) {
    sales.push_back(SettlementItem("S" + std::to_string(i), october1 + i * Day + 3'723'671));
    if (i % 5 == 0)
      returns.push_back(SettlementItem("R" + std::to_string(i), october1 + i * Day + 60'250));
  }
  // Half a second after midnight; 03:30 summer time and, an hour later, 03:30 winter time.
  sales.push_back(SettlementItem("M", bucharest.StartOfDay(2026, 11, 1) + 500));
  const std::int64_t october25 = bucharest.StartOfDay(2026, 10, 25);
  sales.push_back(SettlementItem("D1", october25 + 12'600'000));
  sales.push_back(SettlementItem("D2", october25 + 16'200'000));
  returns[0]["credit"] = 0;
  returns[0]["debt"] = 99.99;
  Replay.Set({{"pageSize", 4}, {"records", {{"Sale", sales}, {"Return", returns}}}});

  EXPECT_EQ(Import(credentials, {2026, 10, 1}, {2026, 11, 9}), "51 0 0");
  EXPECT_EQ(Import(credentials, {2026, 10, 1}, {2026, 11, 9}), "0 51 0");
  EXPECT_EQ(Scalar("select count(*) from log_incasari_trendyol"), "51");
  EXPECT_EQ(Scalar("select string_agg(transaction_no || ' ' || transaction_date, ',' "
                   "order by transaction_no) from log_incasari_trendyol "
                   "where transaction_no in ('M', 'D1', 'D2')"),
            "D1 2026-10-25 03:30:00,D2 2026-10-25 03:30:00,M 2026-11-01 00:00:00");
  // The first Sale line: the dates in the zone's time, the type asked for, the record's
  // country as its storefront, RON from the RO storefront asked for, the seller name of the
  // credentials and the range as the file name.
  EXPECT_EQ(Scalar("select concat_ws('|', transaction_date, payment_date, order_date, "
                   "transaction_type, currency, storefront, seller_name, affiliate, "
                   "product_barcode, order_number, commission_invoice_serial_number, "
                   "product_name_description, debit, credit, exchange_rate is null, nume_fisier) "
                   "from log_incasari_trendyol where transaction_no = 'S0'"),
            "2026-10-01 01:02:03|2026-10-08 01:02:03|2026-09-30 01:02:03|Sale|RON|Romania|"
            "Firma Test SRL|TRENDYOLTR|869S0|10S0|DDF2026000123|Satış|0.0000|125.5000|t|"
            "API 01.10.2026-09.11.2026");
  EXPECT_EQ(Scalar("select concat_ws('|', transaction_type, debit, credit) "
                   "from log_incasari_trendyol where transaction_no = 'R0'"),
            "Return|99.9900|0.0000");
}

TEST_F(MarketplaceImport, AValueTheServiceGivesLaterFillsTheStoredLine) {
  nlohmann::json sale = SettlementItem("S1", November1 + 5000);
  const auto fetch = [&](const nlohmann::json& serial) {
    sale["commissionInvoiceSerialNumber"] = serial;
    Replay.Set({{"records", {{"Sale", {sale}}}}});
    return Import(Replay.Credentials(), {2026, 11, 1}, {2026, 11, 1});
  };
  EXPECT_EQ(fetch(nullptr), "1 0 0");
  EXPECT_EQ(fetch("DDF2026000777"), "0 1 1");
  // A stored value is never overwritten.
  EXPECT_EQ(fetch("DDF2026000999"), "0 1 0");
  EXPECT_EQ(Scalar("select commission_invoice_serial_number from log_incasari_trendyol"),
            "DDF2026000777");
}

TEST_F(MarketplaceImport, AWorkbookLineUnderAnotherNumberStopsTheFetch) {
  Company.Execute("select o_incasari_trendyol_log_ins('[{\"transactionNo\":\"700000000000000001\","
                  "\"transactionDate\":\"01.11.2026 10:00:00\",\"orderNumber\":\"10S1\","
                  "\"productBarcode\":\"869S1\",\"transactionType\":\"Sale\",\"debit\":\"0\","
                  "\"credit\":\"125,5\",\"numeFisier\":\"Noiembrie.xlsx\"}]')");
  Replay.Set({{"records", {{"Sale", {SettlementItem("S1", November1 + 10 * 3'600'000 + 125)}}}}});
  try {
    Import(Replay.Credentials(), {2026, 11, 1}, {2026, 11, 1});
    FAIL() << "the import succeeded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "Tranzactia S1 si tranzactia 700000000000000001 din jurnal, preluata din fisierul "
              "Excel, au aceeasi comanda (10S1), acelasi cod de bare (869S1), acelasi tip "
              "(Sale), aceeasi suma (125,5) si aceeasi zi (01.11.2026): par aceeasi linie sub "
              "doua numere. Nu s-a salvat nimic");
  }
  EXPECT_EQ(Scalar("select string_agg(transaction_no, ',') from log_incasari_trendyol"),
            "700000000000000001");
}

TEST_F(MarketplaceImport, ANumberStoredUnderAnotherDateStopsTheImport) {
  Replay.Set({{"records",
               {{"Sale",
                 {SettlementItem("S1", November1 + 10 * 3'600'000),
                  SettlementItem("S2", November1 + 12 * 3'600'000)}}}}});
  Import(Replay.Credentials(), {2026, 11, 1}, {2026, 11, 1});
  Company.Execute("delete from log_incasari_trendyol where transaction_no = 'S2'");

  // The same lines in Bucharest's time (an hour behind Istanbul in November).
  TMarketplaceCredentials bucharest = Replay.Credentials();
  bucharest.TimeZone = "Europe/Bucharest";
  try {
    Import(bucharest, {2026, 11, 1}, {2026, 11, 1});
    FAIL() << "the import succeeded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "Tranzactia S1 este deja in jurnal cu data 01.11.2026 10:00:00, iar Trendyol o da "
              "cu data 01.11.2026 09:00:00. Verificati fusul orar din tabela trendyol_api_cont "
              "(fus_orar). Nu s-a salvat nimic");
  }
  EXPECT_EQ(Scalar("select string_agg(transaction_no, ',') from log_incasari_trendyol"), "S1");
}

TEST_F(MarketplaceImport, ReadsTheCredentialsOfTheCompany) {
  const auto refused = [this] {
    try {
      MarketplaceCredentialsFromTable(Connection);
    } catch (const Exception& error) {
      return error.Message();
    }
    return std::string("the credentials were read");
  };
  EXPECT_EQ(refused(), "Lipsesc datele de acces la Trendyol: administratorul firmei le trece in "
                       "tabela trendyol_api_cont");
  Company.Execute("insert into trendyol_api_cont (seller_id, api_key, api_secret) "
                  "values (4321, 'k', 's')");
  EXPECT_EQ(refused(), "Lipseste numele vanzatorului in tabela trendyol_api_cont (seller_name): "
                       "fara el fiecare linie ar avea campul sellerName gol");
  Company.Execute("update trendyol_api_cont set seller_name = 'Firma SRL'");
  const TMarketplaceCredentials credentials = MarketplaceCredentialsFromTable(Connection);
  EXPECT_EQ(credentials.SellerId, "4321");
  EXPECT_EQ(credentials.ApiSecret, "s");
  EXPECT_EQ(credentials.StoreFrontCode, "RO");
  EXPECT_EQ(credentials.TimeZone, "Europe/Istanbul");
  EXPECT_EQ(credentials.BaseUrl, "https://apigw.trendyol.com");
}

// The window as the fetch sees it: a start date, a log that is open or not, and a user who
// cancels after a number of progress steps when asked to.
class TRecordingFetchWindow final : public TMarketplaceFetchWindow {
public:
  bool LogOpen() const override { return Open; }
  TDateTime StartDate() const override { return EncodeDate(2026, 11, 1); }
  bool ShowProgress(const TSettlementProgress& progress) override {
    Progress.push_back(progress);
    return CancelAfter < 0 || static_cast<int>(Progress.size()) < CancelAfter;
  }
  void RereadLog() override { ++Rereads; }

  bool Open = true;
  int CancelAfter = -1;
  std::vector<TSettlementProgress> Progress;
  int Rereads = 0;
};

TEST_F(MarketplaceImport, TheWindowsFetchStoresFromTheStartDateToTodayOrNothing) {
  std::vector<std::string> errors, informations;
  const TDialogHooks saved = SetDialogHooks(
      {[&](const std::string&, const std::string& text) { errors.push_back(text); },
       [&](const std::string&, const std::string& text) { informations.push_back(text); },
       {}});
  const TMarketplaceCredentials& replay = Replay.Credentials();
  Company.Execute(test::CredentialsRowSql(replay));
  Replay.Set(
      {{"records",
        {{"Sale",
          {SettlementItem("S1", November1 + 1000), SettlementItem("S2", November1 + 19 * Day)}},
         {"Return", {SettlementItem("R1", November1 + 2 * Day)}}}}});
  TRecordingFetchWindow window;
  TMarketplaceFetch fetch(Connection, window, Clock);
  const auto run = [&] {
    errors.clear();
    RunHandler([&] { fetch.Execute({2026, 11, 20}); });
  };

  window.Open = false;
  run();
  EXPECT_EQ(errors, std::vector<std::string>{"Apasati butonul \"Cauta\""});

  window.Open = true;
  window.CancelAfter = 2;
  run();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Scalar("select count(*) from log_incasari_trendyol"), "0");

  window.CancelAfter = -1;
  window.Progress.clear();
  run();
  SetDialogHooks(saved);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Scalar("select count(*) from log_incasari_trendyol"), "3");
  EXPECT_EQ(window.Rereads, 1);
  EXPECT_EQ(informations, std::vector<std::string>{"Decontarile Trendyol au fost preluate."});
  // Two windows (1-15 and 16-20 November), Sale and Return, one page each.
  ASSERT_EQ(window.Progress.size(), 4u);
  EXPECT_EQ(window.Progress.back().Window, 2);
  EXPECT_EQ(window.Progress.back().Windows, 2);
  EXPECT_EQ(window.Progress.back().Lines, 3u);
}

} // namespace
} // namespace wv
