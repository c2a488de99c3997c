#include "ReconciliationText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace wv {

std::string AmountText(double value, bool grouped) {
  const TFormatSettings& settings = FormatSettings();
  if (std::fabs(value) < 0.00005) // no "-0,00" for what rounds to nothing
    value = 0;
  char buffer[400]; // the longest double written with four decimals fits
  const int length = std::snprintf(buffer, sizeof buffer, "%.4f", value);
  const std::string_view written(buffer, static_cast<std::size_t>(std::max(length, 0)));
  const std::size_t point = written.find('.');
  if (point == std::string_view::npos) // infinities and NaN
    return std::string(written);
  const std::size_t digits = written[0] == '-' ? 1 : 0;
  std::string text(written.substr(0, digits));
  for (std::size_t i = digits; i < point; ++i) {
    if (grouped && i > digits && (point - i) % 3 == 0)
      text += settings.ThousandSeparator;
    text += written[i];
  }
  std::string_view fraction = written.substr(point + 1);
  while (fraction.size() > 2 && fraction.back() == '0')
    fraction.remove_suffix(1);
  text += settings.DecimalSeparator;
  text += fraction;
  return text;
}

std::string ReconciliationCellText(const TReconciliationCell& cell,
                                   TReconciliationColumnKind kind) {
  if (cell.Null)
    return {};
  switch (kind) {
  case TReconciliationColumnKind::Text:
    return std::string(cell.Text);
  case TReconciliationColumnKind::DateTime:
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", cell.Value);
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
  const TReconciliationSummary& summary = report.Summary;
  std::vector<TReconciliationSummaryLine> lines;
  for (const TReconciliationCheckTotal& total : ReconciliationCheckTotals(report)) {
    TReconciliationSummaryLine line{
        total.Check->Code, total.Check->Name, total.Count, total.Amount, {}};
    if (total.Check->Code == PayoutCheckCode && !summary.PayoutsAmount) {
      line.Count.reset();
      line.Amount.reset();
      line.Note = "Nu se verifica. " + summary.PayoutsMissing;
    }
    lines.push_back(std::move(line));
  }
  const auto chainLine = [&lines](std::string label, std::optional<double> amount,
                                  std::optional<int> count = std::nullopt, std::string note = {}) {
    lines.push_back({{}, std::move(label), count, amount, std::move(note)});
  };
  chainLine("Linii Sale si Return (credit - debit)", summary.LinesAmount, summary.LineCount);
  chainLine("- Incasari gasite in ZUD", summary.ReceiptsAmount);
  chainLine("- Rest de incasat pe facturile comenzilor", summary.OpenInvoicesAmount);
  chainLine("= Diferenta neexplicata", UnexplainedAmount(summary));
  chainLine("Linii Sale si Return (credit - debit)", summary.LinesAmount, summary.LineCount);
  chainLine("- Comision", summary.CommissionAmount);
  chainLine("- Deduceri (alte linii)", summary.DeductionsAmount);
  if (summary.PayoutsAmount) {
    chainLine("- Plati Trendyol", summary.PayoutsAmount);
    chainLine("= Diferenta fata de plati", PayoutDifference(summary));
  } else {
    chainLine("- Plati Trendyol", std::nullopt, std::nullopt, summary.PayoutsMissing);
    chainLine("= Diferenta fata de plati", std::nullopt, std::nullopt,
              "Nu se poate calcula fara plati");
  }
  return lines;
}

std::string ReconciliationPeriodText(const TReconciliationPeriod& period) {
  const std::string& pattern = FormatSettings().ShortDateFormat;
  return FormatDateTime(pattern, period.From) + " - " + FormatDateTime(pattern, period.To);
}

} // namespace wv
