#include "ReconciliationCsv.h"

#include "ReconciliationColumns.h"
#include "ReconciliationText.h"
#include "ReportFile.h"

#include <algorithm>

namespace wv {
namespace {

// Spreadsheets keep 15 significant digits of a number.
constexpr std::size_t NumberDigits = 15;

bool KeptAsText(std::string_view text) {
  if (text.empty())
    return true;
  if (std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return false;
  const bool digits =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return !digits || (text.size() <= NumberDigits && (text.size() == 1 || text.front() != '0'));
}

void AppendQuoted(std::string& out, std::string_view text, char quote) {
  out += quote;
  for (char c : text) {
    if (c == quote)
      out += quote;
    out += c;
  }
  out += quote;
}

void AppendField(std::string& out, std::string_view text, const std::string& separator) {
  const bool quoted = text.find_first_of("\"\r\n") != std::string_view::npos ||
                      text.find(separator) != std::string_view::npos;
  if (quoted)
    AppendQuoted(out, text, '"');
  else
    out += text;
}

std::string CellText(const TReconciliationCell& cell, TReconciliationColumnKind kind) {
  const TFormatSettings& settings = FormatSettings();
  if (cell.Null)
    return {};
  switch (kind) {
  case TReconciliationColumnKind::Text:
    if (KeptAsText(cell.Text))
      return std::string(cell.Text);
    else {
      std::string formula = "=";
      AppendQuoted(formula, cell.Text, '"');
      return formula;
    }
  case TReconciliationColumnKind::DateTime:
    return FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, cell.Value);
  case TReconciliationColumnKind::Date:
    return FormatDateTime(settings.ShortDateFormat, cell.Value);
  case TReconciliationColumnKind::Number:
    return AmountText(cell.Value, false);
  case TReconciliationColumnKind::Integer:
    return ReconciliationCellText(cell, kind);
  }
  return {};
}

} // namespace

std::string ReconciliationCsv(const TReconciliationReport& report, std::span<const int> rows) {
  const std::string& separator = FormatSettings().ListSeparator;
  std::string out = "\xEF\xBB\xBF";
  const auto columns = ReconciliationColumns();
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (column > 0)
      out += separator;
    AppendField(out, columns[column].Name, separator);
  }
  out += "\r\n";
  for (const int index : rows) {
    const TReconciliationRow& row = report.Rows.at(static_cast<std::size_t>(index));
    for (std::size_t column = 0; column < columns.size(); ++column) {
      if (column > 0)
        out += separator;
      const auto field = static_cast<TReconciliationField>(column);
      AppendField(out, CellText(ReconciliationCell(row, field), columns[column].Kind), separator);
    }
    out += "\r\n";
  }
  return out;
}

void WriteReconciliationCsv(const std::string& path, const TReconciliationReport& report,
                            std::span<const int> rows) {
  WriteWholeTextFile(path, ReconciliationCsv(report, rows));
}

} // namespace wv
