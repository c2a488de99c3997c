/*
 * Tests the text side of the reconciliation: how amounts are written, which period is the default,
 * the refusal of a reversed period, and how a report's rows and chains become a status text and
 * summary lines. Each test first sets the Romanian format settings, so every expected text uses a
 * comma for decimals, a dot between thousands and days as dd.mm.yyyy. Rows are made by Row with
 * three fields set, while chains are filled field by field and copied to make a second currency.
 */
#include "ReconciliationText.h"

#include "Exception.h"
#include "ReconciliationPeriod.h"

#include <gtest/gtest.h>

namespace {

using namespace wv;

class ReconciliationTextTest : public testing::Test {
protected:
  // The expected texts below hold only under these settings: "1.234,50", "31.10.2025".
  void SetUp() override { SetFormatSettings(RomanianFormatSettings()); }

  // Every other field keeps its default; lines or difference may be nullopt, as for an ALTE row,
  // which has no difference.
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
  // Up to four decimals are kept, and never fewer than two: 40.00491 rounds to 40,0049, 999.999999
  // carries into 1.000,00, and -0.00001 gives 0,00 without a minus sign.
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
  // The cases cross a year (1 January 2026 gives December 2025) and a leap February (31 March 2024
  // gives 1 to 29 February).
  struct TCase {
    TCalendarDay Today, From, To;
  } const cases[] = {
      {{2025, 11, 12}, {2025, 10, 1}, {2025, 10, 31}},
      {{2026, 1, 1}, {2025, 12, 1}, {2025, 12, 31}},
      {{2024, 3, 31}, {2024, 2, 1}, {2024, 2, 29}},
  };
  for (const TCase& c : cases) {
    const TReconciliationPeriod period = PreviousCalendarMonth(c.Today);
    EXPECT_EQ(period.From, c.From) << CalendarDayText(c.Today);
    EXPECT_EQ(period.To, c.To) << CalendarDayText(c.Today);
  }
}

TEST_F(ReconciliationTextTest, PeriodEndingBeforeItStartsIsRefused) {
  const TCalendarDay day{2025, 10, 31};
  // A one-day period, whose start equals its end, is accepted; only a start after the end is
  // refused.
  EXPECT_NO_THROW(CheckReconciliationPeriod({day, day}));
  try {
    CheckReconciliationPeriod({day, {2025, 10, 30}});
    FAIL() << "a period ending before it starts was taken";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "Perioada nu este buna: data de inceput 31.10.2025 este dupa data de sfarsit "
              "30.10.2025");
  }
}

// Each check's count and amount (the differences, or the lines' amount of the other lines),
// the chains of each currency, and the payouts' missing data said where their figures would be;
// the period balances only when no exception is found and every chain closes.
TEST_F(ReconciliationTextTest, SummaryTotalsEachCheckAndBothChains) {
  TReconciliationReport report;
  // The CHITANTA rows add up as 5 + (-60) = -55; the ALTE row has no difference, so its lines'
  // amount, -12.5, is what its check totals.
  report.Rows = {Row("COMANDA", 50, 50), Row("CHITANTA", 40, 5), Row("CHITANTA", 60, -60),
                 Row("ALTE", -12.5, std::nullopt)};
  TReconciliationChain chain;
  chain.Currency = "RON";
  chain.LineCount = 10;
  chain.LinesAmount = 1000;
  chain.ReceiptsAmount = 900;
  chain.OpenInvoicesAmount = 80;
  chain.PayoutsMissing = "Nu exista ordine de plata.";
  report.Chains = {chain};
  // The chain leaves 1000 - 900 - 80 = 20 unexplained, so the period is out of balance; the three
  // rows that are not ALTE count as exceptions, ALTE as information.
  EXPECT_FALSE(Balanced(report));
  EXPECT_EQ(ReconciliationStatusText(report),
            "3 exceptii, 1 informatie; lantul incasarilor (RON) nu se inchide: 20,00; platile "
            "(RON) nu se pot verifica");

  // A missing count or amount is written as "-", so lines that carry only a note or only an amount
  // can be compared as text.
  const auto texts = [&report] {
    std::vector<std::string> lines;
    for (const TReconciliationSummaryLine& line : ReconciliationSummaryLines(report))
      lines.push_back(line.Code + "|" + line.Label + "|" +
                      (line.Count ? std::to_string(*line.Count) : "-") + "|" +
                      (line.Amount ? AmountText(*line.Amount, true) : "-") + "|" + line.Note);
    return lines;
  };
  // All eight checks appear in this order even when no row has them, with 0 and 0,00.
  const std::vector<std::string> checks{
      "COMANDA|Comenzi lipsa|1|50,00|",
      "FACTURA|Facturi lipsa sau diferite de liniile comenzii|0|0,00|",
      "CHITANTA|Incasari lipsa, duble sau diferite|2|-55,00|",
      "REST|Facturi ramase deschise desi liniile au incasari|0|0,00|",
      "ALTE|Alte linii (comision, reduceri, cupoane...): nu sunt erori|1|-12,50|",
      "ULTERIOARE|Linii ale comenzilor venite dupa perioada: informatie|0|0,00|",
      "PLATA|Plati Trendyol (ordine de plata) si zilele fara plati preluate|0|0,00|",
      "TRANZIT|Bani in tranzit (linii inca neplatite): informatie|0|0,00|",
  };
  std::vector<std::string> expected = checks;
  expected.insert(expected.end(),
                  {"|Linii Sale si Return, cu reducerile comenzilor (credit - debit)|10|1.000,00|",
                   "|- Incasari gasite in ZUD|-|900,00|",
                   "|- Rest de incasat pe facturile comenzilor|-|80,00|",
                   "|= Diferenta neexplicata|-|20,00|",
                   "|Plati Trendyol|-|-|Nu se pot verifica. Nu exista ordine de plata."});
  EXPECT_EQ(texts(), expected);

  // With payouts, in two currencies: each chain names its own.
  chain.ReceiptsAmount = 920;
  // Receipts of 920 make the unexplained part 1000 - 920 - 80 = 0; the payouts give 50 + 870 - 20
  // - 800 - 100 = 0 for RON.
  chain.TransitAtStart = 50;
  chain.LinesRevenue = 870;
  chain.Netted = 20;
  chain.Paid = 800;
  chain.TransitAtEnd = 100;
  chain.PayoutsMissing.clear();
  TReconciliationChain euro = chain;
  euro.Currency = "EUR";
  // Paying 790 instead of 800 leaves the EUR payouts 10 short.
  euro.Paid = 790;
  // The chains' lines follow this order, EUR first; with two chains every label ends in its
  // currency, where the single chain's labels had none.
  report.Chains = {euro, chain};
  EXPECT_EQ(PayoutDifference(chain), 0);
  EXPECT_EQ(PayoutDifference(euro), 10);
  expected = checks;
  for (const char* currency : {"EUR", "RON"}) {
    const std::string in = std::string(" (") + currency + ")";
    expected.insert(
        expected.end(),
        {"|Linii Sale si Return, cu reducerile comenzilor (credit - debit)" + in + "|10|1.000,00|",
         "|- Incasari gasite in ZUD" + in + "|-|920,00|",
         "|- Rest de incasat pe facturile comenzilor" + in + "|-|80,00|",
         "|= Diferenta neexplicata" + in + "|-|0,00|",
         "|In tranzit la inceputul perioadei" + in + "|-|50,00|",
         "|+ Venitul liniilor preluate (fara comision)" + in + "|-|870,00|",
         "|- Retinut de ordinele de plata (deduceri, avansuri, corectii)" + in + "|-|20,00|",
         "|- Platit de ordinele de plata ale perioadei" + in + "|-|" +
             (currency == std::string("EUR") ? "790,00|" : "800,00|"),
         "|- In tranzit la sfarsitul perioadei" + in + "|-|100,00|",
         "|= Diferenta fata de plati" + in + "|-|" +
             (currency == std::string("EUR") ? "10,00|" : "0,00|")});
  }
  EXPECT_EQ(texts(), expected);

  // Information rows alone leave it balanced; an open chain does not.
  report.Rows = {Row("ALTE", -12.5, std::nullopt), Row("TRANZIT", 100, std::nullopt)};
  // Information rows are no exceptions, but the EUR payouts, open by 10, still unbalance the
  // period.
  EXPECT_FALSE(Balanced(report));
  EXPECT_EQ(ReconciliationStatusText(report),
            "0 exceptii, 2 informatii; lantul platilor (EUR) nu se inchide: 10,00");
  report.Chains = {chain};
  // Only the RON chain is left, which closes on both receipts and payouts.
  EXPECT_TRUE(Balanced(report));
  EXPECT_EQ(ReconciliationStatusText(report),
            "nimic nu este in afara echilibrului (0 exceptii, 2 informatii)");
  report.Rows = {Row("NOUA", 1, 1)};
  // A check code outside the eight known ones makes Balanced throw instead of being counted.
  EXPECT_THROW(Balanced(report), Exception);
}

} // namespace
