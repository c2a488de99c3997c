#include "ReconciliationXlsx.h"

#include "Exception.h"
#include "ReconciliationColumns.h"
#include "ReconciliationText.h"
#include "ReportFile.h"

#include <memory>
#include <xlsxwriter.h>

namespace wv {
namespace {

// The built-in number formats of a workbook that show a date, and a date with its time, in
// the reader's regional settings.
constexpr std::uint8_t BuiltInDate = 14;
constexpr std::uint8_t BuiltInDateTime = 22;
constexpr const char* AmountFormat = "#,##0.00##";

struct TWorkbookDeleter {
  void operator()(lxw_workbook* workbook) const noexcept { lxw_workbook_free(workbook); }
};

// Writes one file's cells, failing with the library's reason and the cell it was writing.
class TXlsxWriter {
public:
  TXlsxWriter(const std::string& path, const std::string& partial)
      : FPath(path), FWorkbook(workbook_new(partial.c_str())) {
    if (!FWorkbook)
      throw Exception(FileNotWrittenMessage(FPath, "nu s-a putut crea registrul"));
    FBold = workbook_add_format(FWorkbook.get());
    format_set_bold(FBold);
    FDate = workbook_add_format(FWorkbook.get());
    format_set_num_format_index(FDate, BuiltInDate);
    FDateTime = workbook_add_format(FWorkbook.get());
    format_set_num_format_index(FDateTime, BuiltInDateTime);
    FAmount = workbook_add_format(FWorkbook.get());
    format_set_num_format(FAmount, AmountFormat);
  }

  lxw_worksheet* AddSheet(const char* name) {
    lxw_worksheet* sheet = workbook_add_worksheet(FWorkbook.get(), name);
    if (sheet == nullptr)
      throw Exception(FileNotWrittenMessage(FPath, std::string("foaia ") + name));
    return sheet;
  }

  void Text(lxw_worksheet* sheet, int row, int column, std::string_view text, bool bold = false) {
    Check(worksheet_write_string(sheet, Row(row), Column(column), std::string(text).c_str(),
                                 bold ? FBold : nullptr),
          row, column);
  }

  void Number(lxw_worksheet* sheet, int row, int column, double value, lxw_format* format) {
    Check(worksheet_write_number(sheet, Row(row), Column(column), value, format), row, column);
  }

  void Cell(lxw_worksheet* sheet, int row, int column, const TReconciliationCell& cell,
            TReconciliationColumnKind kind) {
    if (cell.Null)
      return;
    switch (kind) {
    case TReconciliationColumnKind::Text:
      Text(sheet, row, column, cell.Text);
      break;
    case TReconciliationColumnKind::DateTime:
      Number(sheet, row, column, cell.Value, FDateTime);
      break;
    case TReconciliationColumnKind::Date:
      Number(sheet, row, column, cell.Value, FDate);
      break;
    case TReconciliationColumnKind::Number:
      Number(sheet, row, column, cell.Value, FAmount);
      break;
    case TReconciliationColumnKind::Integer:
      Number(sheet, row, column, cell.Value, nullptr);
      break;
    }
  }

  lxw_format* Date() const { return FDate; }
  lxw_format* Amount() const { return FAmount; }

  // A column's width in characters of the default font.
  void Width(lxw_worksheet* sheet, int column, int characters) {
    Check(worksheet_set_column(sheet, Column(column), Column(column), characters, nullptr), 0,
          column);
  }

  void Close() {
    const lxw_error error = workbook_close(FWorkbook.release());
    if (error != LXW_NO_ERROR)
      throw Exception(FileNotWrittenMessage(FPath, lxw_strerror(error)));
  }

  void Check(lxw_error error, int row, int column) const {
    if (error != LXW_NO_ERROR)
      throw Exception(FileNotWrittenMessage(FPath, std::string(lxw_strerror(error)) + " (randul " +
                                                       std::to_string(row + 1) + ", coloana " +
                                                       std::to_string(column + 1) + ")"));
  }

private:
  static lxw_row_t Row(int row) { return static_cast<lxw_row_t>(row); }
  static lxw_col_t Column(int column) { return static_cast<lxw_col_t>(column); }

  const std::string& FPath;
  std::unique_ptr<lxw_workbook, TWorkbookDeleter> FWorkbook;
  lxw_format* FBold;
  lxw_format* FDate;
  lxw_format* FDateTime;
  lxw_format* FAmount;
};

void WriteSummary(TXlsxWriter& xlsx, const TReconciliationReport& report) {
  lxw_worksheet* sheet = xlsx.AddSheet("Sumar");
  xlsx.Text(sheet, 0, 0, "Reconciliere Trendyol - ZUD, dupa payment_date", true);
  xlsx.Text(sheet, 1, 0, "De la");
  xlsx.Number(sheet, 1, 1, DayStart(report.Period.From), xlsx.Date());
  xlsx.Text(sheet, 2, 0, "Pana la");
  xlsx.Number(sheet, 2, 1, DayStart(report.Period.To), xlsx.Date());
  constexpr int HeaderRow = 4;
  const char* const headers[] = {"cod", "element", "nr", "suma", "nota"};
  for (int column = 0; column < 5; ++column)
    xlsx.Text(sheet, HeaderRow, column, headers[column], true);
  int row = HeaderRow;
  for (const TReconciliationSummaryLine& line : ReconciliationSummaryLines(report)) {
    ++row;
    if (!line.Code.empty())
      xlsx.Text(sheet, row, 0, line.Code);
    xlsx.Text(sheet, row, 1, line.Label);
    if (line.Count)
      xlsx.Number(sheet, row, 2, *line.Count, nullptr);
    if (line.Amount)
      xlsx.Number(sheet, row, 3, *line.Amount, xlsx.Amount());
    if (!line.Note.empty())
      xlsx.Text(sheet, row, 4, line.Note);
  }
  worksheet_freeze_panes(sheet, HeaderRow + 1, 0);
  const int widths[] = {10, 60, 8, 14, 60};
  for (int column = 0; column < 5; ++column)
    xlsx.Width(sheet, column, widths[column]);
}

void WriteExceptions(TXlsxWriter& xlsx, const TReconciliationReport& report,
                     std::span<const int> rows) {
  lxw_worksheet* sheet = xlsx.AddSheet("Exceptii");
  const auto columns = ReconciliationColumns();
  const int columnCount = static_cast<int>(columns.size());
  for (int column = 0; column < columnCount; ++column) {
    const TReconciliationColumn& info = columns[static_cast<std::size_t>(column)];
    xlsx.Text(sheet, 0, column, info.Name, true);
    xlsx.Width(sheet, column, info.Width);
  }
  int row = 0;
  for (const int index : rows) {
    ++row;
    const TReconciliationRow& line = report.Rows.at(static_cast<std::size_t>(index));
    for (int column = 0; column < columnCount; ++column)
      xlsx.Cell(sheet, row, column,
                ReconciliationCell(line, static_cast<TReconciliationField>(column)),
                columns[static_cast<std::size_t>(column)].Kind);
  }
  worksheet_freeze_panes(sheet, 1, 0);
  xlsx.Check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(row),
                                  static_cast<lxw_col_t>(columnCount - 1)),
             row, columnCount - 1);
}

} // namespace

void WriteReconciliationXlsx(const std::string& path, const TReconciliationReport& report,
                             std::span<const int> rows) {
  WriteWholeFile(path, [&](const std::string& partial) {
    TXlsxWriter xlsx(path, partial);
    WriteSummary(xlsx, report);
    WriteExceptions(xlsx, report, rows);
    xlsx.Close();
  });
}

} // namespace wv
