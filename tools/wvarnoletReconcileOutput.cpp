#include "wvarnoletReconcileOutput.h"

#include "ReconciliationColumns.h"
#include "ReconciliationText.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

namespace wv {
namespace {

// Columns are lined up by characters, not bytes: the texts hold Romanian and Turkish letters.
std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void AppendPadded(std::string& line, std::string_view text, std::size_t width, bool right) {
  const std::string padding(width - std::min(width, CodePoints(text)), ' ');
  if (right)
    line += padding;
  line += text;
  if (!right)
    line += padding;
}

// Each column as wide as its widest text, two spaces apart, no blanks at the ends of lines.
void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows,
                const std::vector<bool>& rightAligned) {
  std::vector<std::size_t> widths(rightAligned.size(), 0);
  for (const auto& row : rows)
    for (std::size_t column = 0; column < row.size(); ++column)
      widths[column] = std::max(widths[column], CodePoints(row[column]));
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      if (column > 0)
        line += "  ";
      AppendPadded(line, row[column], widths[column], rightAligned[column]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

nlohmann::ordered_json OptionalNumber(const std::optional<double>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Numbers as numbers, days and date-times as ISO texts (for programs, whatever the desk's
// regional settings), texts as they are.
nlohmann::ordered_json JsonCell(const TReconciliationCell& cell, TReconciliationColumnKind kind) {
  if (cell.Null)
    return nullptr;
  switch (kind) {
  case TReconciliationColumnKind::Number:
    return cell.Value;
  case TReconciliationColumnKind::Integer:
    return static_cast<long long>(cell.Value);
  case TReconciliationColumnKind::Date:
    return FormatDateTime("yyyy-mm-dd", cell.Value);
  case TReconciliationColumnKind::DateTime:
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", cell.Value);
  case TReconciliationColumnKind::Text:
    return ReconciliationCellText(cell, kind);
  }
  return nullptr;
}

} // namespace

void WriteReconciliationText(std::ostream& out, const TReconciliationReport& report) {
  out << "Reconciliere Trendyol - ZUD, dupa payment_date: "
      << ReconciliationPeriodText(report.Period) << ": " << ReconciliationStatusText(report)
      << "\n\n";
  std::vector<std::vector<std::string>> summary;
  for (const TReconciliationSummaryLine& line : ReconciliationSummaryLines(report))
    summary.push_back({line.Code, line.Label, line.Count ? std::to_string(*line.Count) : "-",
                       line.Amount ? AmountText(*line.Amount, true) : "-", line.Note});
  WriteTable(out, summary, {false, false, true, true, false});

  out << "\n" << ReconciliationRowsText(report) << "\n";
  if (report.Rows.empty())
    return;
  const auto columns = ReconciliationColumns();
  std::vector<std::vector<std::string>> rows(1);
  std::vector<bool> rightAligned;
  for (const TReconciliationColumn& column : columns) {
    rows[0].push_back(column.Name);
    rightAligned.push_back(column.Kind == TReconciliationColumnKind::Number ||
                           column.Kind == TReconciliationColumnKind::Integer);
  }
  for (const TReconciliationRow& row : report.Rows) {
    std::vector<std::string>& texts = rows.emplace_back();
    for (std::size_t column = 0; column < columns.size(); ++column)
      texts.push_back(
          ReconciliationCellText(ReconciliationCell(row, static_cast<TReconciliationField>(column)),
                                 columns[column].Kind));
  }
  WriteTable(out, rows, rightAligned);
}

void WriteReconciliationJson(std::ostream& out, const TReconciliationReport& report) {
  nlohmann::ordered_json json;
  json["from"] = CalendarDayText(report.Period.From);
  json["to"] = CalendarDayText(report.Period.To);
  json["balanced"] = Balanced(report);
  // Its negation, as scripts written against earlier releases read it.
  json["outOfBalance"] = !Balanced(report);
  nlohmann::ordered_json& summary = json["summary"] = nlohmann::ordered_json::array();
  for (const TReconciliationSummaryLine& line : ReconciliationSummaryLines(report)) {
    nlohmann::ordered_json& item = summary.emplace_back();
    item["code"] = line.Code;
    item["label"] = line.Label;
    item["count"] = line.Count ? nlohmann::ordered_json(*line.Count) : nullptr;
    item["amount"] = OptionalNumber(line.Amount);
    item["note"] = line.Note;
  }
  nlohmann::ordered_json& orders = json["paymentOrders"] = nlohmann::ordered_json::array();
  for (const TReconciliationPaymentOrder& order : report.PaymentOrders)
    orders.push_back({{"id", order.Id},
                      {"date", FormatDateTime("yyyy-mm-dd", order.Date)},
                      {"paid", order.Paid},
                      {"lines", order.LineCount},
                      {"revenue", order.Revenue},
                      {"netted", order.Netted},
                      {"difference", order.Difference}});
  nlohmann::ordered_json& chains = json["chains"] = nlohmann::ordered_json::array();
  for (const TReconciliationChain& chain : report.Chains) {
    chains.push_back({{"name", "receipts"},
                      {"currency", chain.Currency},
                      {"lines", chain.LinesAmount},
                      {"lineCount", chain.LineCount},
                      {"receipts", chain.ReceiptsAmount},
                      {"openInvoices", chain.OpenInvoicesAmount},
                      {"difference", UnexplainedAmount(chain)}});
    chains.push_back({{"name", "payouts"},
                      {"currency", chain.Currency},
                      {"transitAtStart", OptionalNumber(chain.TransitAtStart)},
                      {"linesRevenue", OptionalNumber(chain.LinesRevenue)},
                      {"netted", OptionalNumber(chain.Netted)},
                      {"paid", OptionalNumber(chain.Paid)},
                      {"transitAtEnd", OptionalNumber(chain.TransitAtEnd)},
                      {"difference", OptionalNumber(PayoutDifference(chain))},
                      {"note", chain.PayoutsMissing}});
  }
  const auto columns = ReconciliationColumns();
  nlohmann::ordered_json& rows = json["rows"] = nlohmann::ordered_json::array();
  for (const TReconciliationRow& row : report.Rows) {
    nlohmann::ordered_json& item = rows.emplace_back();
    for (std::size_t column = 0; column < columns.size(); ++column)
      item[columns[column].Name] = JsonCell(
          ReconciliationCell(row, static_cast<TReconciliationField>(column)), columns[column].Kind);
    item["incasare_lipsa"] = row.MissingReceipt;
  }
  out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace wv
