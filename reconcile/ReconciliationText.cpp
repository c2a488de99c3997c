#include "ReconciliationText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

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

std::string ReconciliationRowsText(const TReconciliationReport& report) {
  const int exceptions = ReconciliationExceptions(report);
  const int information = static_cast<int>(report.Rows.size()) - exceptions;
  return CountText(static_cast<int>(report.Rows.size()), "rand", "randuri") + ": " +
         CountText(exceptions, "exceptie", "exceptii") + ", " +
         CountText(information, "informatie", "informatii");
}

std::string ReconciliationStatusText(const TReconciliationReport& report) {
  const int exceptions = ReconciliationExceptions(report);
  const std::string counts =
      CountText(exceptions, "exceptie", "exceptii") + ", " +
      CountText(static_cast<int>(report.Rows.size()) - exceptions, "informatie", "informatii");
  if (Balanced(report))
    return "nimic nu este in afara echilibrului (" + counts + ")";
  std::string text = counts;
  for (const TReconciliationChain& chain : report.Chains) {
    const std::string in = chain.Currency.empty() ? "" : " (" + chain.Currency + ")";
    if (std::fabs(UnexplainedAmount(chain)) > ReconciliationTolerance + 1e-9)
      text += "; lantul incasarilor" + in +
              " nu se inchide: " + AmountText(UnexplainedAmount(chain), true);
    if (const std::optional<double> payouts = PayoutDifference(chain); !payouts)
      text += "; platile" + in + " nu se pot verifica";
    else if (std::fabs(*payouts) > ReconciliationTolerance + 1e-9)
      text += "; lantul platilor" + in + " nu se inchide: " + AmountText(*payouts, true);
  }
  return text;
}

std::string ReconciliationPeriodText(const TReconciliationPeriod& period) {
  const std::string& pattern = FormatSettings().ShortDateFormat;
  return FormatDateTime(pattern, period.From) + " - " + FormatDateTime(pattern, period.To);
}

} // namespace wv
