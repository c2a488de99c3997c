// What the marketplace pays, as a fetch brings it: every transaction type the storefront
// serves, each payment order's lines, and the nightly schedule that keeps them current.

#include "MarketplaceImportFixture.h"
#include "MarketplaceTimeZone.h"
#include "ReconciliationQuery.h"

#include <map>

namespace wv {
namespace {

using test::Day;
using test::November1;

class MarketplacePayouts : public test::MarketplaceImport {
protected:
  void SetUp() override {
    MarketplaceImport::SetUp();
    Company.Execute(test::CredentialsRowSql(Replay.Credentials()));
  }

  TMarketplaceImportResult Night(TCalendarDay from, TCalendarDay to) {
    TMarketplaceImportResult result = ImportCompany(from, to);
    EXPECT_FALSE(result.Failed()) << ImportFailureText(result);
    return result;
  }

  std::vector<std::string> Rows(const std::string& sql) {
    TPgQuery query(Connection, sql);
    query.Open();
    std::vector<std::string> rows;
    for (; !query.Eof(); query.Next())
      rows.push_back(query.Field(query.RecNo(), 0).AsString());
    return rows;
  }
};

nlohmann::json Line(const std::string& id, int day, double debt, double credit, double revenue,
                    std::int64_t order) {
  nlohmann::json item = test::SettlementItem(id, November1 + day * Day + 3'600'000);
  item.update({{"debt", debt},
               {"credit", credit},
               {"sellerRevenue", revenue},
               {"commissionAmount", std::max(debt, credit) - revenue},
               {"paymentOrderId", order}});
  return item;
}

// One payment order that nets a coupon and its cancel, a discount, a refund, a commission
// correction, a cash advance and one of the marketplace's corrections: each line lands in the
// log under its type with its sign, the payment order balances, a type the storefront refuses
// is named once and not asked again, and an other-financials type without records (a server
// error) is said and taken as none.
TEST_F(MarketplacePayouts, EveryTypeTheStorefrontServesLandsAndItsPaymentOrderBalances) {
  const auto payout = [](const std::string& id, int day, double debt, double credit) {
    nlohmann::json item = test::PayoutItem(id, November1 + day * Day + 36'000'000, 801, debt);
    item["credit"] = credit;
    return item;
  };
  Replay.Set({{"served",
               {{"settlements",
                 {"Sale", "Return", "Discount", "Coupon", "CouponCancel", "ManuelRefund",
                  "CommissionNegative"}},
                {"otherfinancials",
                 {"PaymentOrder", "DeductionInvoices", "CashAdvance", "FinancialItem"}}}},
              {"emptyFinancials500", true},
              {"records",
               {{"Sale", {Line("S1", 1, 0, 125.5, 109.81, 801), Line("S2", 2, 0, 200, 170, 801)}},
                {"Return", {Line("R1", 3, 125.5, 0, 109.81, 801)}},
                {"Discount", {Line("D1", 4, 10, 0, 10, 801)}},
                {"Coupon", {Line("C1", 5, 5, 0, 5, 801)}},
                {"CouponCancel", {Line("CC1", 6, 0, 5, 5, 801)}},
                {"ManuelRefund", {Line("M1", 7, 20, 0, 20, 801)}},
                {"CommissionNegative", {Line("CN1", 8, 0, 3, 3, 801)}}}},
              // The lines earn 143; the advance and the correction net 33 of it.
              {"financials",
               {{"PaymentOrder", {payout("P801", 17, 110, 0)}},
                {"CashAdvance", {payout("A1", 9, 40, 0)}},
                {"FinancialItem", {payout("F1", 10, 0, 7)}}}}});

  const TMarketplaceImportResult first = Night({2026, 11, 1}, {2026, 11, 20});
  EXPECT_EQ(first.Lines.NewLines, 8);
  EXPECT_EQ(first.Payouts.New, 3);
  const std::vector<std::string> notServed{"CommissionAgreementInvoice",
                                           "ReturnInvoice",
                                           "WireTransfer",
                                           "IncomingTransfer",
                                           "Stoppage",
                                           "DiscountCancel",
                                           "ManualRefundCancel",
                                           "ProvisionPositive",
                                           "ProvisionNegative",
                                           "TYDiscount",
                                           "TYDiscountCancel",
                                           "TYCoupon",
                                           "TYCouponCancel",
                                           "SellerRevenuePositive",
                                           "SellerRevenueNegative",
                                           "SellerRevenuePositiveCancel",
                                           "SellerRevenueNegativeCancel",
                                           "CommissionPositive",
                                           "CommissionPositiveCancel",
                                           "CommissionNegativeCancel"};
  EXPECT_EQ(first.NotServed, notServed);
  // Each served other-financials type of a window without records of it.
  EXPECT_EQ(first.Unanswered, (std::vector<std::string>{"PaymentOrder 01.11.2026-14.11.2026",
                                                        "DeductionInvoices 01.11.2026-14.11.2026",
                                                        "DeductionInvoices 15.11.2026-20.11.2026",
                                                        "CashAdvance 15.11.2026-20.11.2026",
                                                        "FinancialItem 15.11.2026-20.11.2026"}));
  const std::string summary = ImportSummaryText(first);
  EXPECT_NE(summary.find("\nTipuri de tranzactii pe care magazinul nu le da: "
                         "CommissionAgreementInvoice, ReturnInvoice, "),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\nTrendyol a raspuns cu eroare de server, luate ca fara "
                         "inregistrari: PaymentOrder 01.11.2026-14.11.2026, DeductionInvoices "),
            std::string::npos)
      << summary;

  EXPECT_EQ(
      Rows("select transaction_no || ' ' || transaction_type || ' ' || trim_scale(debit) "
           "|| ' ' || trim_scale(credit) from log_incasari_trendyol order by transaction_date"),
      (std::vector<std::string>{"S1 Sale 0 125.5", "S2 Sale 0 200", "R1 Return 125.5 0",
                                "D1 Discount 10 0", "C1 Coupon 5 0", "CC1 CouponCancel 0 5",
                                "M1 ManualRefund 20 0", "CN1 CommissionNegative 0 3"}));
  EXPECT_EQ(Rows("select id || ' ' || transaction_type || ' ' || payment_order_id "
                 "from trendyol_plati order by id"),
            (std::vector<std::string>{"A1 CashAdvance 801", "F1 FinancialItem 801",
                                      "P801 PaymentOrder 801"}));
  const TReconciliationReport report =
      TReconciliationQuery(Connection).Read({{2026, 11, 1}, {2026, 11, 30}});
  // No payment order is out of balance; only the days after the fetched range are unchecked.
  std::vector<std::string> payouts;
  for (const TReconciliationRow& row : report.Rows)
    if (row.Check == "PLATA")
      payouts.push_back(row.Documents);
  EXPECT_EQ(payouts, std::vector<std::string>{"21.11.2026 - 30.11.2026"});
  ASSERT_EQ(report.PaymentOrders.size(), 1u);
  EXPECT_EQ(report.PaymentOrders[0].Id, "801");
  EXPECT_NEAR(report.PaymentOrders[0].Paid, 110, 1e-9);
  EXPECT_NEAR(report.PaymentOrders[0].Netted, 33, 1e-9);
  EXPECT_NEAR(report.PaymentOrders[0].Difference, 0, 1e-9);

  // Again: the refused types are remembered, the payment order's lines are not asked again,
  // and nothing changes.
  const std::size_t asked = Replay.Requests().size();
  const TMarketplaceImportResult second = Night({2026, 11, 1}, {2026, 11, 20});
  EXPECT_EQ(second.NotServed, notServed);
  EXPECT_EQ(second.Lines.NewLines, 0);
  EXPECT_EQ(second.Lines.StoredLines, 8);
  EXPECT_EQ(second.Lines.FilledLines + second.Lines.PaymentDates + second.Lines.Serials +
                second.Lines.PaymentOrders + second.Payouts.New + second.Payouts.Changed,
            0);
  const nlohmann::json requests = Replay.Requests();
  // Two windows of the seven settlement types served (ManuelRefund for ManualRefund).
  EXPECT_EQ(requests.size() - asked, 2u * 7);
  for (std::size_t i = asked; i < requests.size(); ++i)
    EXPECT_TRUE(requests[i]["paymentOrderId"].is_null()) << requests[i].dump();
}

// The nightly job: `import --days 7` every night of a quarter, against a marketplace that pays
// each line in the Wednesday payment order of the week it falls due, weeks after the line
// appears, its estimated payment date then becoming the date paid. Whether the storefront
// filters by payment order or not, every line ends with its payment order, the date it was
// paid and its commission invoice serial, and a second run of the last night changes nothing.
class MarketplaceNightly : public MarketplacePayouts, public testing::WithParamInterface<bool> {};

TEST_P(MarketplaceNightly, EveryPaidLineEndsWithItsPaymentOrderAndTheDatePaid) {
  const TMarketplaceTimeZone istanbul("Europe/Istanbul");
  const std::int64_t september1 = istanbul.StartOfDay(2026, 9, 1);
  const auto day = [&](int n) { return september1 + n * Day; }; // Istanbul keeps no summer time
  // 2 September 2026 is a Wednesday; each line falls due 28 days after its sale.
  constexpr int Lines = 91, FirstWednesday = 1, DueAfter = 28;
  nlohmann::json sales = nlohmann::json::array(), orders = nlohmann::json::array();
  std::map<int, std::vector<int>> paidBy; // Wednesday (day number) -> lines
  for (int n = 0; n < Lines; ++n) {
    const int due = n + DueAfter;
    const int wednesday = FirstWednesday + ((due - FirstWednesday + 6) / 7) * 7;
    paidBy[wednesday].push_back(n);
  }
  std::map<int, std::string> expected; // line -> "order|date paid|serial"
  for (const auto& [wednesday, lines] : paidBy) {
    const std::string order = std::to_string(900 + wednesday);
    const std::int64_t paidAt = day(wednesday) + 10 * 3'600'000;
    orders.push_back(test::PayoutItem("P" + order, paidAt, std::stoll(order),
                                      109.81 * static_cast<double>(lines.size())));
    orders.back()["_appears"] = paidAt;
    for (const int n : lines) {
      nlohmann::json sale = test::SettlementItem("S" + std::to_string(n), day(n) + Day / 2);
      sale.update({{"paymentOrderId", nullptr},
                   {"commissionInvoiceSerialNumber", nullptr},
                   {"paymentDate", day(n + DueAfter) + Day / 2},
                   {"_appears", day(n) + Day / 2},
                   {"_paid",
                    {{"at", paidAt},
                     {"paymentOrderId", std::stoll(order)},
                     {"paymentDate", paidAt},
                     {"commissionInvoiceSerialNumber", "DDF" + order}}}});
      sales.push_back(sale);
      expected[n] = order + "|" +
                    FormatDateTime("dd.mm.yyyy hh:nn:ss", istanbul.LocalDateTime(paidAt)) + "|DDF" +
                    order;
    }
  }
  Replay.Set({{"served",
               {{"settlements", {"Sale", "Return"}},
                {"otherfinancials", {"PaymentOrder", "DeductionInvoices"}}}},
              {"paymentOrderFilter", GetParam()},
              {"records", {{"Sale", sales}}},
              {"financials", {{"PaymentOrder", orders}}},
              {"now", day(0)}});

  const int lastNight = paidBy.rbegin()->first;
  TCalendarDay night{2026, 9, 1};
  for (int n = 0; n <= lastNight; ++n) {
    const TDateParts parts = DecodeDateTime(EncodeDate(2026, 9, 1) + n);
    night = {parts.Year, parts.Month, parts.Day};
    const TDateParts week = DecodeDateTime(EncodeDate(2026, 9, 1) + n - 6);
    Replay.SetNow(day(n) + 23 * 3'600'000);
    Night({week.Year, week.Month, week.Day}, night);
  }

  std::vector<std::string> stored, wanted;
  for (const std::string& row :
       Rows("select l.transaction_no || '=' || p.payment_order_id || '|' || "
            "to_char(l.payment_date, 'DD.MM.YYYY HH24:MI:SS') || '|' || "
            "l.commission_invoice_serial_number "
            "from log_incasari_trendyol l left join log_incasari_trendyol_plata p "
            "using (transaction_date, transaction_no) order by l.transaction_date"))
    stored.push_back(row);
  for (const auto& [n, text] : expected)
    wanted.push_back("S" + std::to_string(n) + "=" + text);
  EXPECT_EQ(stored, wanted);

  const TDateParts week = DecodeDateTime(EncodeDate(night.Year, night.Month, night.Day) - 6);
  const TMarketplaceImportResult again = Night({week.Year, week.Month, week.Day}, night);
  EXPECT_EQ(again.Lines.NewLines + again.Lines.FilledLines + again.Lines.PaymentDates +
                again.Lines.Serials + again.Lines.PaymentOrders + again.Payouts.New +
                again.Payouts.Changed,
            0);
}

INSTANTIATE_TEST_SUITE_P(PaymentOrderFilter, MarketplaceNightly, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Served" : "Refused";
                         });

} // namespace
} // namespace wv
