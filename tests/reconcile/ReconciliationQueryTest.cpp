#include "ReconciliationQuery.h"

#include "Exception.h"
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
  const TReconciliationPeriod October{EncodeDate(2025, 10, 1), EncodeDate(2025, 10, 31)};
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
    EXPECT_NEAR(row.Check == "ALTE" ? *row.LinesAmount : *row.Difference, expected[i].Difference,
                1e-9);
    EXPECT_EQ(row.MissingReceipt, row.Reason == "Incasarea lipseste");
  }

  // The documents and amounts of a few rows, as the grid shows them.
  const TReconciliationRow& split = report.Rows[3];
  EXPECT_EQ(split.Documents, "FactCI F5a din 2025-10-01, FactCI F5b din 2025-10-02");
  EXPECT_EQ(split.LinesAmount, 90);
  EXPECT_EQ(split.ErpAmount, 80);
  EXPECT_EQ(split.OrderDate, EncodeDate(2025, 9, 30));
  EXPECT_EQ(split.OrderNumber, "O5");
  const TReconciliationRow& twice = report.Rows[7];
  EXPECT_EQ(twice.Documents, "Ch_INC S10 din 2025-10-03, Ch_INC S10 din 2025-10-05");
  EXPECT_EQ(twice.ErpAmount, 120);
  EXPECT_EQ(twice.TransactionDateText, "2025-10-01 09:09:00");
  EXPECT_EQ(twice.PaymentDate, EncodeDate(2025, 10, 3));
  EXPECT_EQ(report.Rows[14].LineCount, 1);
  EXPECT_EQ(report.Rows[15].LineCount, 2);
  EXPECT_FALSE(report.Rows[15].ErpAmount.has_value());

  const TReconciliationSummary& summary = report.Summary;
  EXPECT_EQ(summary.LineCount, 13);
  EXPECT_NEAR(summary.LinesAmount, 675.0049, 1e-9);
  EXPECT_NEAR(summary.ReceiptsAmount, 595, 1e-9);
  EXPECT_NEAR(summary.OpenInvoicesAmount, 80, 1e-9);
  EXPECT_NEAR(summary.CommissionAmount, 12.5, 1e-9);
  EXPECT_NEAR(summary.DeductionsAmount, 3, 1e-9);
  EXPECT_FALSE(summary.PayoutsAmount.has_value());
  EXPECT_EQ(summary.PayoutsMissing,
            "Nu exista date de plata pentru firma: ordinele de plata si deducerile vin numai "
            "prin preluarea din Trendyol (fisierul Excel nu le are), iar nicio preluare nu le-a "
            "adus (serviciul lor poate lipsi pentru magazinul firmei)");

  std::vector<std::pair<int, double>> totals;
  for (const TReconciliationCheckTotal& total : ReconciliationCheckTotals(report))
    totals.emplace_back(total.Count, total.Amount);
  const std::vector<std::pair<int, double>> expectedTotals{{2, 120}, {2, 35},    {6, 55},
                                                           {4, 50},  {2, -15.5}, {0, 0}};
  EXPECT_EQ(totals, expectedTotals);
  EXPECT_TRUE(OutOfBalance(report));
}

// A period whose lines are all in order gives no rows; the other lines alone do not put it
// out of balance.
TEST_F(ReconciliationQueryTest, PeriodInOrderHasNoExceptions) {
  Company.Execute(test::ReconciliationScenarioSql);
  Company.Execute("delete from log_incasari_trendyol where transaction_no not in "
                  "('S1', 'S6', 'S9', 'R13', 'C1', 'S14')");
  const TReconciliationReport report = Query.Read(October);
  ASSERT_EQ(report.Rows.size(), 1u);
  EXPECT_EQ(report.Rows[0].Check, "ALTE");
  EXPECT_FALSE(OutOfBalance(report));
  EXPECT_EQ(report.Summary.LineCount, 4);
  EXPECT_NEAR(UnexplainedAmount(report.Summary), 0.0049, 1e-9);

  const TReconciliationReport november =
      Query.Read({EncodeDate(2025, 11, 1), EncodeDate(2025, 11, 1)});
  ASSERT_EQ(november.Rows.size(), 2u); // S14: no invoice, no receipt
  EXPECT_EQ(november.Rows[0].Check, "FACTURA");
  EXPECT_EQ(november.Rows[1].Check, "CHITANTA");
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
