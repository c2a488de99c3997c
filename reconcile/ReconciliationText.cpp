#include "ReconciliationText.h"

#include <cmath>

namespace wv {

std::string ReconciliationCellText(const TReconciliationCell& cell,
                                   TReconciliationColumnKind kind) {
  if (cell.Null)
    return {};
  switch (kind) {
  case TReconciliationColumnKind::Text:
    return std::string(cell.Text);
  case TReconciliationColumnKind::DateTime:
    return FormatDateTime(FormatSettings().ShortDateFormat + " " + FormatSettings().LongTimeFormat,
                          cell.Value);
  case TReconciliationColumnKind::Date:
    return FormatDateTime(FormatSettings().ShortDateFormat, cell.Value);
  case TReconciliationColumnKind::Number:
    return AmountText(cell.Value, true);
  case TReconciliationColumnKind::Integer:
    return std::to_string(std::llround(cell.Value));
  }
  return {};
}

std::vector<TReconciliationSummaryLine>
ReconciliationSummaryLines(const TReconciliationReport& report) {
  std::vector<TReconciliationSummaryLine> lines;
  for (const TReconciliationCheckTotal& total : ReconciliationCheckTotals(report))
    lines.push_back({total.Check->Code, total.Check->Name, total.Count, total.Amount, {}});
  const bool currencies = report.Chains.size() > 1;
  for (const TReconciliationChain& chain : report.Chains) {
    // The currency on each line, where a period has more than one.
    const std::string in =
        currencies ? " (" + (chain.Currency.empty() ? "fara moneda" : chain.Currency) + ")" : "";
    const auto chainLine = [&lines, &in](std::string label, std::optional<double> amount,
                                         std::optional<int> count = std::nullopt,
                                         std::string note = {}) {
      lines.push_back({{}, std::move(label) + in, count, amount, std::move(note)});
    };
    chainLine("Linii Sale si Return, cu reducerile comenzilor (credit - debit)", chain.LinesAmount,
              chain.LineCount);
    chainLine("- Incasari gasite in ZUD", chain.ReceiptsAmount);
    chainLine("- Rest de incasat pe facturile comenzilor", chain.OpenInvoicesAmount);
    chainLine("= Diferenta neexplicata", UnexplainedAmount(chain));
    if (!PayoutDifference(chain)) {
      chainLine("Plati Trendyol", std::nullopt, std::nullopt,
                "Nu se pot verifica. " + chain.PayoutsMissing);
      continue;
    }
    chainLine("In tranzit la inceputul perioadei", chain.TransitAtStart);
    chainLine("+ Venitul liniilor preluate (fara comision)", chain.LinesRevenue);
    chainLine("- Retinut de ordinele de plata (deduceri, avansuri, corectii)", chain.Netted);
    chainLine("- Platit de ordinele de plata ale perioadei", chain.Paid);
    chainLine("- In tranzit la sfarsitul perioadei", chain.TransitAtEnd);
    chainLine("= Diferenta fata de plati", PayoutDifference(chain));
  }
  return lines;
}

namespace {

// "N exceptii, M informatii": the rows of the report, the two kinds apart.
std::string KindsText(const TReconciliationReport& report) {
  const int exceptions = ReconciliationExceptions(report);
  return CountText(exceptions, "exceptie", "exceptii") + ", " +
         CountText(static_cast<int>(report.Rows.size()) - exceptions, "informatie", "informatii");
}

} // namespace

std::string ReconciliationRowsText(const TReconciliationReport& report) {
  return CountText(static_cast<int>(report.Rows.size()), "rand", "randuri") + ": " +
         KindsText(report);
}

std::string ReconciliationStatusText(const TReconciliationReport& report) {
  if (Balanced(report))
    return "nimic nu este in afara echilibrului (" + KindsText(report) + ")";
  std::string text = KindsText(report);
  for (const TReconciliationChain& chain : report.Chains) {
    const std::string in = chain.Currency.empty() ? "" : " (" + chain.Currency + ")";
    if (!WithinTolerance(UnexplainedAmount(chain)))
      text += "; lantul incasarilor" + in +
              " nu se inchide: " + AmountText(UnexplainedAmount(chain), true);
    if (const std::optional<double> payouts = PayoutDifference(chain); !payouts)
      text += "; platile" + in + " nu se pot verifica";
    else if (!WithinTolerance(*payouts))
      text += "; lantul platilor" + in + " nu se inchide: " + AmountText(*payouts, true);
  }
  return text;
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number of the digits of text from `at`, `count` of them.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

// A day as yyyy-mm-dd at `at`, not inside a longer run of digits.
bool IsIsoDay(const std::string& text, std::size_t at) {
  if (at + 10 > text.size() || (at > 0 && IsDigit(text[at - 1])) ||
      (at + 10 < text.size() && IsDigit(text[at + 10])) || text[at + 4] != '-' ||
      text[at + 7] != '-')
    return false;
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!IsDigit(text[at + i]))
      return false;
  return true;
}

} // namespace

std::string RegionalDays(const std::string& text) {
  std::string written;
  written.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    TDateTime day = 0;
    if (IsIsoDay(text, at) &&
        TryEncodeDate(Digits(text, at, 4), Digits(text, at + 5, 2), Digits(text, at + 8, 2), day)) {
      written += FormatDateTime(FormatSettings().ShortDateFormat, day);
      at += 10;
      continue;
    }
    written += text[at++];
  }
  return written;
}

std::string ReconciliationPeriodText(const TReconciliationPeriod& period) {
  return ShortDayText(period.From) + " - " + ShortDayText(period.To);
}

} // namespace wv
