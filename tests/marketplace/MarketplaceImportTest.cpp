#include "Dialogs.h"
#include "LogSession.h"
#include "MarketplaceFetch.h"
#include "MarketplaceImportFixture.h"
#include "MarketplaceTimeZone.h"
#include "ReconciliationQuery.h"
#include "ReconciliationText.h"

namespace wv {
namespace {

using test::Day;
using test::MarketplaceImport;
using test::November1;
using test::SettlementItem;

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

// The marketplace's latest word on payment replaces the stored one; any other member is only
// filled in.
TEST_F(MarketplaceImport, ThePaymentIsTheLatestWordAndOtherMembersAreOnlyFilledIn) {
  nlohmann::json sale = SettlementItem("S1", November1 + 5000);
  sale["paymentOrderId"] = nullptr;
  Company.Execute(test::CredentialsRowSql(Replay.Credentials()));
  const auto fetch = [&](nlohmann::json changes) {
    sale.update(changes);
    Replay.Set({{"records", {{"Sale", {sale}}}}, {"financials", nlohmann::json::object()}});
    const TMarketplaceImportResult result = ImportCompany({2026, 11, 1}, {2026, 11, 1});
    EXPECT_FALSE(result.Failed()) << ImportFailureText(result);
    const TApiLogCounts& c = result.Lines;
    return std::to_string(c.NewLines) + " " + std::to_string(c.StoredLines) + " " +
           std::to_string(c.FilledLines) + " " + std::to_string(c.PaymentDates) + " " +
           std::to_string(c.Serials) + " " + std::to_string(c.PaymentOrders) + "|" +
           Scalar("select l.payment_date || '|' || "
                  "coalesce(l.commission_invoice_serial_number, '') || '|' || "
                  "coalesce(l.affiliate, '') || '|' || coalesce(p.payment_order_id, '') || '|' "
                  "|| p.seller_revenue "
                  "from log_incasari_trendyol l join log_incasari_trendyol_plata p "
                  "using (transaction_date, transaction_no)");
  };
  // new stored filled | payment date, serial, payment order changed
  EXPECT_EQ(fetch({{"commissionInvoiceSerialNumber", nullptr}, {"affiliate", nullptr}}),
            "1 0 0 0 0 0|2026-11-08 00:00:05||||109.8100");
  EXPECT_EQ(fetch({{"affiliate", "TRENDYOLTR"}}),
            "0 1 1 0 0 0|2026-11-08 00:00:05||TRENDYOLTR||109.8100");
  // Paid: the estimate becomes the date paid, with the serial and the payment order.
  EXPECT_EQ(fetch({{"paymentDate", November1 + 9 * Day + 36'000'000},
                   {"commissionInvoiceSerialNumber", "DDF2026000777"},
                   {"paymentOrderId", 701},
                   {"affiliate", "TRENDYOLAZJV"},
                   {"sellerRevenue", 100}}),
            "0 1 0 1 1 1|2026-11-10 10:00:00|DDF2026000777|TRENDYOLTR|701|109.8100");
  EXPECT_EQ(fetch({{"commissionInvoiceSerialNumber", "DDF2026000999"}}),
            "0 1 0 0 1 0|2026-11-10 10:00:00|DDF2026000999|TRENDYOLTR|701|109.8100");
  // A later answer without them keeps what was stored.
  EXPECT_EQ(fetch({{"commissionInvoiceSerialNumber", nullptr}, {"paymentOrderId", nullptr}}),
            "0 1 0 0 0 0|2026-11-10 10:00:00|DDF2026000999|TRENDYOLTR|701|109.8100");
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

// The window as the fetch sees it: a start date, and a user who cancels after a number of
// progress steps when asked to.
class TRecordingFetchWindow final : public TMarketplaceFetchWindow {
public:
  TCalendarDay StartDate() const override { return {2026, 11, 1}; }
  bool ShowProgress(const TSettlementProgress& progress) override {
    Progress.push_back(progress);
    return CancelAfter < 0 || static_cast<int>(Progress.size()) < CancelAfter;
  }
  void ShowStored() override { ++Stored; }

  int CancelAfter = -1;
  std::vector<TSettlementProgress> Progress;
  int Stored = 0;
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
  // The lines of each read of the log.
  std::vector<int> reads;
  TLogSession log(Connection, {[&](const TPgQuery& rows) { reads.push_back(rows.RecordCount()); },
                               [](bool) {}});
  log.SetDataIncep({2026, 10, 1});
  TMarketplaceFetch fetch(Connection, log, window, Clock);
  const auto run = [&] {
    errors.clear();
    RunHandler([&] { fetch.Execute({2026, 11, 20}); });
  };

  run();
  EXPECT_EQ(errors, std::vector<std::string>{"Apasati butonul \"Cauta\""});

  log.Read();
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
  EXPECT_EQ(window.Stored, 1);
  EXPECT_EQ(reads, (std::vector<int>{0, 3}));
  ASSERT_EQ(informations.size(), 1u);
  EXPECT_EQ(informations[0].rfind("Decontarile Trendyol au fost preluate.\n\nLinii noi: 3\n", 0),
            0u)
      << informations[0];
  // Two windows (1-14 and 15-20 November), each settlement type the storefront serves, one
  // page each; the storefront has no other-financials service.
  ASSERT_EQ(window.Progress.size(), 2u * 22);
  EXPECT_EQ(window.Progress.back().Window, 2);
  EXPECT_EQ(window.Progress.back().Windows, 2);
  EXPECT_EQ(window.Progress.back().Lines, 3u);
}

// What the window says when a part could not be fetched (the lines are stored and read again)
// and when the marketplace refuses the key pair (nothing is).
TEST_F(MarketplaceImport, TheWindowsFetchSaysWhichPartFailedAndWhatWasStored) {
  std::vector<std::string> errors;
  const TDialogHooks saved =
      SetDialogHooks({[&](const std::string&, const std::string& text) { errors.push_back(text); },
                      [](const std::string&, const std::string&) {},
                      {}});
  Company.Execute(test::CredentialsRowSql(Replay.Credentials()));
  Replay.Set({{"records", {{"Sale", {SettlementItem("S1", November1 + 1000)}}}},
              {"financials", {{"PaymentOrder", {test::PayoutItem("P1", November1, 1, 5)}}}},
              {"faults", {{{"kind", "malformed"}}}}});
  TRecordingFetchWindow window;
  std::vector<int> reads;
  TLogSession log(Connection, {[&](const TPgQuery& rows) { reads.push_back(rows.RecordCount()); },
                               [](bool) {}});
  log.SetDataIncep({2026, 10, 1});
  log.Read();
  TMarketplaceFetch fetch(Connection, log, window, Clock);
  RunHandler([&] { fetch.Execute({2026, 11, 2}); });
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Platile (ordinele de plata si ce retin ele) nu au fost salvate: "
                            "Trendyol a trimis un raspuns JSON invalid la cererea PaymentOrder "
                            "(startDate 1793480400000, pagina 1): ",
                            0),
            0u)
      << errors[0];
  EXPECT_NE(errors[0].find("\n\nLinii noi: 1\n"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("Inregistrari de plata"), std::string::npos) << errors[0];
  EXPECT_EQ(reads, (std::vector<int>{0, 1}));

  Company.Execute("update trendyol_api_cont set api_secret = 'Secret-strain-2'");
  RunHandler([&] { fetch.Execute({2026, 11, 2}); });
  SetDialogHooks(saved);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "Trendyol a refuzat cheia API (HTTP 401 la cererea PaymentOrder "
                       "(startDate 1793480400000, pagina 1)): cheia API sau secretul API sunt "
                       "gresite. Verificati api_key si api_secret din tabela trendyol_api_cont "
                       "(Trendyol a spus: ClientApiAuthenticationException)");
}

// November's sales and returns paid by payment orders that net a deduction: the payment
// orders balance; a line not yet paid is listed apart; fetched again once it is paid, the
// line takes its payment order, whose deduction the service does not give, and the missing
// deduction shows as a difference of its amount.
TEST_F(MarketplaceImport, PaymentOrdersBalanceTheirLinesAndAMissingDeductionShows) {
  const auto line = [](const std::string& id, int day, std::optional<std::int64_t> order,
                       bool isReturn = false) {
    nlohmann::json item = SettlementItem(id, November1 + day * Day + 3'600'000);
    item["paymentOrderId"] = order ? nlohmann::json(*order) : nlohmann::json();
    if (isReturn) {
      item["credit"] = 0;
      item["debt"] = 125.5;
    }
    return item;
  };
  // Each line: 125.5, commission 15.69, seller revenue 109.81, paid a week after its day.
  const auto fetch = [&](std::optional<std::int64_t> s4Order, nlohmann::json payouts) {
    Replay.Set({{"records",
                 {{"Sale", {line("S1", 0, 501), line("S2", 1, 501), line("S4", 5, s4Order)}},
                  {"Return", {line("R1", 2, 501, true)}}}},
                {"financials", std::move(payouts)}});
    return Import(Replay.Credentials(), {2026, 11, 1}, {2026, 11, 20});
  };
  const nlohmann::json deduction = test::PayoutItem("D1", November1 + 9 * Day, 501, 10);
  const nlohmann::json order501 = test::PayoutItem("P501", November1 + 11 * Day, 501, 99.81);
  TReconciliationQuery query(Connection);
  const TReconciliationPeriod november{{2026, 11, 1}, {2026, 11, 30}};
  const auto payoutRows = [&](const TReconciliationReport& report) {
    std::vector<std::string> rows;
    for (const TReconciliationRow& row : report.Rows)
      if (row.Check == "PLATA" || row.Check == "TRANZIT")
        rows.push_back(row.Reason + "|" + row.TransactionNo + "|" + row.Documents + "|" +
                       std::to_string(row.LineCount) + "|" +
                       AmountText(row.Difference.value_or(row.LinesAmount.value_or(0)), false));
    return rows;
  };
  // The days after the fetched range have no payouts fetched.
  const std::string unfetched = "Plata nu este verificata pentru aceste zile: platile nu au fost "
                                "preluate din Trendyol||21.11.2026 - 30.11.2026|10|0,00";
  // The roll-forward: in transit at the start, the lines' revenue, netted, paid, in transit at
  // the end, and its difference.
  const auto rollForward = [](const TReconciliationReport& report) {
    std::string text;
    for (const TReconciliationChain& chain : report.Chains)
      for (const std::optional<double>& figure :
           {chain.TransitAtStart, chain.LinesRevenue, chain.Netted, chain.Paid, chain.TransitAtEnd,
            PayoutDifference(chain)})
        text += (text.empty() ? "" : " ") + AmountText(figure.value_or(-1), false);
    return text;
  };

  EXPECT_EQ(fetch(std::nullopt, {{"PaymentOrder", {order501}}, {"DeductionInvoices", {deduction}}}),
            "4 0 0");
  TReconciliationReport report = query.Read(november);
  // 501 pays its three lines less the deduction; S4, not yet paid, is in transit.
  EXPECT_EQ(payoutRows(report),
            (std::vector<std::string>{unfetched,
                                      "Linii ale perioadei inca neplatite de Trendyol la sfarsitul "
                                      "ei (bani in tranzit, RON)|S4||1|109,81"}));
  EXPECT_EQ(rollForward(report), "0,00 219,62 10,00 99,81 109,81 0,00");

  // S4 paid by 502, which took off a deduction of 7.5 the service does not list.
  EXPECT_EQ(fetch(502, {{"PaymentOrder",
                         {order501, test::PayoutItem("P502", November1 + 18 * Day, 502, 102.31)}},
                        {"DeductionInvoices", {deduction}}}),
            "0 4 0");
  report = query.Read(november);
  EXPECT_EQ(payoutRows(report),
            (std::vector<std::string>{
                "Venitul liniilor, minus ce retine ordinul, difera de suma platita|S4|"
                "Ordin de plata 502 din 19.11.2026: platit 102,31, retinut 0|1|7,50",
                unfetched}));
  EXPECT_EQ(rollForward(report), "0,00 219,62 10,00 202,12 0,00 7,50");
}

// A storefront without the other-financials service: the lines are stored, and the report
// says why the payouts are not checked, and is not balanced.
TEST_F(MarketplaceImport, AStorefrontWithoutPayoutRecordsLeavesThePayoutsUnchecked) {
  Replay.Set({{"records", {{"Sale", {SettlementItem("S1", November1 + 5000)}}}}});
  EXPECT_EQ(Import(Replay.Credentials(), {2026, 11, 1}, {2026, 11, 1}), "1 0 0");
  const TReconciliationReport report =
      TReconciliationQuery(Connection).Read({{2026, 11, 1}, {2026, 11, 30}});
  ASSERT_EQ(report.Chains.size(), 1u);
  EXPECT_FALSE(PayoutDifference(report.Chains[0]).has_value());
  EXPECT_NE(report.Chains[0].PayoutsMissing.find("nicio preluare nu le-a adus"), std::string::npos);
  // The storefront refused the payment orders: no day of November is covered.
  std::vector<std::string> payouts;
  for (const TReconciliationRow& row : report.Rows)
    if (row.Check == "PLATA")
      payouts.push_back(row.Documents);
  // The line names the payment order the marketplace gave it, which no fetch brought.
  EXPECT_EQ(payouts,
            (std::vector<std::string>{"Ordin de plata 123456", "01.11.2026 - 30.11.2026"}));
  EXPECT_FALSE(Balanced(report));
}

// The lines and the payout records are stored apart: a payout record the server refuses
// leaves the lines stored, and the failure names its part.
TEST_F(MarketplaceImport, ARefusedPayoutRecordLeavesTheLinesStored) {
  Replay.Set({{"records", {{"Sale", {SettlementItem("S1", November1 + 5000)}}}},
              {"financials", {{"PaymentOrder", {test::PayoutItem("P1", November1, 1, 5)}}}}});
  TCurlTransport transport(Replay.Credentials().ApiKey, Replay.Credentials().ApiSecret);
  TMarketplaceDocument document = FetchMarketplaceSettlements(Replay.Credentials(), transport,
                                                              Clock, {2026, 11, 1}, {2026, 11, 1});
  ASSERT_NE(document.Payouts.find("\"P1\""), std::string::npos);
  document.Payouts = R"([{"id":"P1","transactionType":" ","transactionDate":"01.11.2026"}])";
  const TMarketplaceImportResult result = TMarketplaceSettlementImport(Connection).Send(document);
  EXPECT_EQ(ImportFailureText(result),
            "Platile (ordinele de plata si ce retin ele) nu au fost salvate: Inregistrarea de "
            "plata P1 de la Trendyol nu are id, tip sau data valida. Nu s-a salvat nimic");
  EXPECT_EQ(result.Lines.NewLines, 1);
  EXPECT_EQ(Scalar("select count(*) from log_incasari_trendyol"), "1");
  EXPECT_EQ(Scalar("select count(*) from log_incasari_trendyol_plata"), "1");
  EXPECT_EQ(Scalar("select count(*) from trendyol_plati"), "0");
  // What was asked for the lines (the day's sales and the payment order's) is kept with them;
  // for the payouts, nothing.
  EXPECT_EQ(Scalar("select count(*) filter (where tip = 'Sale') || ' ' || "
                   "count(*) filter (where tip = 'PaymentOrder') from trendyol_preluari"),
            "2 0");
}

} // namespace
} // namespace wv
