#include "ReconciliationQuery.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "ReconciliationScenario.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace wv;

class ReconciliationQueryTest : public testing::Test {
protected:
  test::TTestDatabase Company{test::TTestDatabaseKind::Company};
  TPgConnection Connection{Company.Settings()};
  TReconciliationQuery Query{Connection};
  const TReconciliationPeriod October{{2025, 10, 1}, {2025, 10, 31}};
  const TFormatSettings Saved = FormatSettings();

  // The texts' days under the Romanian settings.
  void SetUp() override { SetFormatSettings(RomanianFormatSettings()); }
  void TearDown() override { SetFormatSettings(Saved); }
};

// Every planted difference is one row of its check with its difference, in the checks'
// order; the near misses (a receipt on the right day, an amount within the tolerance, an
// invoice in two parts that adds up, a return with its storno) and the line paid in
// November give none. Only the missing receipt can be made by the generation.
TEST_F(ReconciliationQueryTest, EachPlantedDifferenceIsOneRowOfItsCheck) {
  Company.Execute(test::ReconciliationScenarioSql);
  const TReconciliationReport report = Query.Read(October);

  const auto& expected = test::ExpectedReconciliationRows();
  ASSERT_EQ(report.Rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TReconciliationRow& row = report.Rows[i];
    SCOPED_TRACE(std::to_string(i) + " " + expected[i].Check + " " + expected[i].TransactionNo);
    EXPECT_EQ(row.Check, expected[i].Check);
    EXPECT_EQ(row.TransactionNo, expected[i].TransactionNo);
    EXPECT_EQ(row.Reason, expected[i].Reason);
    EXPECT_NEAR(row.Difference.value_or(row.LinesAmount.value_or(0)), expected[i].Difference, 1e-9);
    EXPECT_EQ(row.MissingReceipt, row.Reason == "Incasarea lipseste");
  }

  // The documents and amounts of a few rows, as the grid shows them.
  const TReconciliationRow& split = report.Rows[2];
  EXPECT_EQ(split.Documents, "FactCI F5a din 01.10.2025, FactCI F5b din 02.10.2025");
  EXPECT_EQ(split.LinesAmount, 90);
  EXPECT_EQ(split.ErpAmount, 80);
  EXPECT_EQ(split.OrderDate, EncodeDate(2025, 9, 30));
  EXPECT_EQ(split.OrderNumber, "O5");
  const TReconciliationRow& twice = report.Rows[6];
  EXPECT_EQ(twice.Documents, "Ch_INC S10 din 03.10.2025, Ch_INC S10 din 05.10.2025");
  EXPECT_EQ(twice.ErpAmount, 120);
  EXPECT_EQ(twice.TransactionDateText, "2025-10-01 09:09:00");
  EXPECT_EQ(twice.PaymentDate, EncodeDate(2025, 10, 3));
  EXPECT_EQ(report.Rows[13].LineCount, 1);
  EXPECT_EQ(report.Rows[14].LineCount, 2);
  EXPECT_FALSE(report.Rows[14].ErpAmount.has_value());
  // No fetch brought the payouts: every day of October is named, in one run.
  EXPECT_EQ(report.Rows[15].Documents, "01.10.2025 - 31.10.2025");
  EXPECT_EQ(report.Rows[15].LineCount, 31);

  ASSERT_EQ(report.Chains.size(), 1u);
  const TReconciliationChain& chain = report.Chains[0];
  EXPECT_EQ(chain.Currency, "TRY");
  EXPECT_EQ(chain.LineCount, 13);
  EXPECT_NEAR(chain.LinesAmount, 675.0049, 1e-9);
  EXPECT_NEAR(chain.ReceiptsAmount, 595, 1e-9);
  EXPECT_NEAR(chain.OpenInvoicesAmount, 80, 1e-9);
  EXPECT_FALSE(PayoutDifference(chain).has_value());
  EXPECT_EQ(chain.PayoutsMissing,
            "Nu exista ordine de plata pentru firma: ele vin numai prin preluarea din Trendyol "
            "(fisierul Excel nu le are), iar nicio preluare nu le-a adus (serviciul lor poate "
            "lipsi pentru magazinul firmei)");
  EXPECT_TRUE(report.PaymentOrders.empty());

  std::vector<std::pair<int, double>> totals;
  for (const TReconciliationCheckTotal& total : ReconciliationCheckTotals(report))
    totals.emplace_back(total.Count, total.Amount);
  const std::vector<std::pair<int, double>> expectedTotals{{1, 50},    {2, 35}, {6, 55}, {4, 50},
                                                           {2, -15.5}, {0, 0},  {1, 0},  {0, 0}};
  EXPECT_EQ(totals, expectedTotals);
  EXPECT_FALSE(Balanced(report));
}

// A period whose lines are all in order gives no exception but the days without payouts; the
// other lines alone do not put it out of balance, the payouts that were never fetched do.
TEST_F(ReconciliationQueryTest, PeriodInOrderHasNoExceptionsButItsPayoutsUnchecked) {
  Company.Execute(test::ReconciliationScenarioSql);
  Company.Execute("delete from log_incasari_trendyol where transaction_no not in "
                  "('S1', 'S3', 'S6', 'S9', 'R13', 'C1', 'S14')");
  const TReconciliationReport report = Query.Read(October);
  ASSERT_EQ(report.Rows.size(), 2u);
  EXPECT_EQ(report.Rows[0].Check, "ALTE");
  EXPECT_EQ(report.Rows[1].Check, "PLATA");
  EXPECT_EQ(ReconciliationExceptions(report), 1);
  EXPECT_FALSE(Balanced(report));
  EXPECT_EQ(report.Chains[0].LineCount, 5);
  EXPECT_NEAR(UnexplainedAmount(report.Chains[0]), 0.0049, 1e-9);

  const TReconciliationReport november = Query.Read({{2025, 11, 1}, {2025, 11, 1}});
  ASSERT_EQ(november.Rows.size(), 3u); // S14: no invoice, no receipt; no payouts
  EXPECT_EQ(november.Rows[0].Check, "FACTURA");
  EXPECT_EQ(november.Rows[1].Check, "CHITANTA");
  EXPECT_EQ(november.Rows[2].Check, "PLATA");
}

TEST_F(ReconciliationQueryTest, DatabaseWithoutTheFunctionsSaysWhatToLoad) {
  Company.Execute("drop function zud_reconciliere(date, date)");
  try {
    Query.Read(October);
    FAIL() << "read without the functions";
  } catch (const Exception& error) {
    EXPECT_TRUE(error.Message().starts_with(
        "Baza de date a firmei nu are functiile de reconciliere ale acestui program: "
        "actualizati-o cu comanda wvarnolet-db upgrade ("))
        << error.Message();
  }
  EXPECT_THROW(Query.Read({October.To, October.From}), Exception);
}

} // namespace
