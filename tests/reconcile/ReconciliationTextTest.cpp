#include "ReconciliationText.h"

#include "Exception.h"
#include "ReconciliationPeriod.h"

#include <gtest/gtest.h>

namespace {

using namespace wv;

class ReconciliationTextTest : public testing::Test {
protected:
  void SetUp() override { SetFormatSettings(RomanianFormatSettings()); }

  static TReconciliationRow Row(const char* check, std::optional<double> lines,
                                std::optional<double> difference) {
    TReconciliationRow row;
    row.Check = check;
    row.LinesAmount = lines;
    row.Difference = difference;
    return row;
  }
};

TEST_F(ReconciliationTextTest, AmountsKeepTheLogsDecimalsAndGroupThousands) {
  struct TCase {
    double Value;
    bool Grouped;
    const char* Text;
  } const cases[] = {
      {0, true, "0,00"},
      {-0.00001, true, "0,00"},
      {12.5, true, "12,50"},
      {40.0049, true, "40,0049"},
      {40.00491, true, "40,0049"},
      {999.999999, true, "1.000,00"},
      {1234567.8, true, "1.234.567,80"},
      {-1234.5, true, "-1.234,50"},
      {1234567.8, false, "1234567,80"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(AmountText(c.Value, c.Grouped), c.Text) << c.Value;
}

TEST_F(ReconciliationTextTest, DefaultPeriodIsThePreviousCalendarMonth) {
  struct TCase {
    TDateTime Today, From, To;
  } const cases[] = {
      {EncodeDate(2025, 11, 12), EncodeDate(2025, 10, 1), EncodeDate(2025, 10, 31)},
      {EncodeDate(2026, 1, 1), EncodeDate(2025, 12, 1), EncodeDate(2025, 12, 31)},
      {EncodeDate(2024, 3, 31) + 0.9, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)},
  };
  for (const TCase& c : cases) {
    const TReconciliationPeriod period = PreviousCalendarMonth(c.Today);
    EXPECT_EQ(period.From, c.From) << FormatDateTime("yyyy-mm-dd", c.Today);
    EXPECT_EQ(period.To, c.To) << FormatDateTime("yyyy-mm-dd", c.Today);
  }
}

TEST_F(ReconciliationTextTest, PeriodEndingBeforeItStartsIsRefused) {
  const TDateTime day = EncodeDate(2025, 10, 31);
  EXPECT_NO_THROW(CheckReconciliationPeriod({day, day}));
  try {
    CheckReconciliationPeriod({day, day - 1});
    FAIL() << "a period ending before it starts was taken";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "Perioada nu este buna: data de inceput 31.10.2025 este dupa data de sfarsit "
              "30.10.2025");
  }
}

// Each check's count and amount (the differences, or the lines' amount of the other lines),
// the chains, and the payouts' missing data said where their figures would be.
TEST_F(ReconciliationTextTest, SummaryTotalsEachCheckAndBothChains) {
  TReconciliationReport report;
  report.Rows = {Row("COMANDA", 50, 50), Row("CHITANTA", 40, 5), Row("CHITANTA", 60, -60),
                 Row("ALTE", -12.5, std::nullopt)};
  report.Summary = {10, 1000, 900, 80, 12.5, 3, std::nullopt, "Nu exista date de plata."};
  EXPECT_TRUE(OutOfBalance(report));

  std::vector<std::string> texts;
  for (const TReconciliationSummaryLine& line : ReconciliationSummaryLines(report))
    texts.push_back(line.Code + "|" + line.Label + "|" +
                    (line.Count ? std::to_string(*line.Count) : "-") + "|" +
                    (line.Amount ? AmountText(*line.Amount, true) : "-") + "|" + line.Note);
  const std::vector<std::string> expected{
      "COMANDA|Comenzi lipsa|1|50,00|",
      "FACTURA|Facturi lipsa sau diferite de liniile comenzii|0|0,00|",
      "CHITANTA|Incasari lipsa, duble sau diferite|2|-55,00|",
      "REST|Facturi ramase deschise desi liniile au incasari|0|0,00|",
      "ALTE|Alte linii (comision, reduceri, cupoane...): nu sunt erori|1|-12,50|",
      "PLATA|Plati Trendyol (ordine de plata)|-|-|Nu se verifica. Nu exista date de plata.",
      "|Linii Sale si Return (credit - debit)|10|1.000,00|",
      "|- Incasari gasite in ZUD|-|900,00|",
      "|- Rest de incasat pe facturile comenzilor|-|80,00|",
      "|= Diferenta neexplicata|-|20,00|",
      "|Linii Sale si Return (credit - debit)|10|1.000,00|",
      "|- Comision|-|12,50|",
      "|- Deduceri (alte linii)|-|3,00|",
      "|- Plati Trendyol|-|-|Nu exista date de plata.",
      "|= Diferenta fata de plati|-|-|Nu se poate calcula fara plati",
  };
  EXPECT_EQ(texts, expected);

  report.Summary.PayoutsAmount = 980;
  EXPECT_EQ(PayoutDifference(report.Summary), 1000 - 12.5 - 3 - 980);
  report.Rows = {Row("ALTE", -12.5, std::nullopt)};
  EXPECT_FALSE(OutOfBalance(report));
  report.Rows = {Row("NOUA", 1, 1)};
  EXPECT_THROW(OutOfBalance(report), Exception);
}

} // namespace
