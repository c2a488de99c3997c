#include "SettlementDocument.h"

#include "AsciiCase.h"
#include "SettlementColumns.h"
#include "SettlementJson.h"
#include "wbSpreadSheetCellText.h"
#include "wbSpreadSheetCore.h"

namespace wv {

namespace {

bool SameAsLowered(std::string_view text, std::string_view header) {
  return LowerAscii(std::string(text)) == LowerAscii(std::string(header));
}

// The text of the cell at column `c` of row `r` (null when the sheet lacks the row); a
// missing row or cell stops the import, naming it as the user sees it. `scratch` holds the
// text when it is not read in place.
std::string_view CellText(TwbSpreadSheetTableRow* row, std::size_t c, std::int32_t r,
                          std::string& scratch) {
  if (TwbSpreadSheetCell* cell = row ? row->GetCell(static_cast<std::int32_t>(c)) : nullptr)
    return CellTextView(*cell, scratch);
  const std::string name = std::to_string(r + 1);
  if (!row)
    throw ESettlementImportError("Randul " + name + " lipseste din fisier");
  throw ESettlementImportError("Celula " + std::string(1, SettlementColumns[c].Letter) + name +
                               " lipseste din fisier");
}

// Half a part would send changed texts as if they were the file's: only the other sheets'
// parts and those read just to see that they are there may have ended early.
void CheckPartsIntact(const TwbCustomSpreadSheet& workbook) {
  for (const TwbSpreadSheetLoadWarning& warning : workbook.LoadWarnings())
    if (warning.ContentKept &&
        (warning.SheetIndex < 0 || warning.SheetIndex == workbook.ActiveSheetIndex()))
      throw ESettlementImportError(DamagedPartText(warning));
}

void CheckHeaders(TwbSpreadSheetTableView& sheet) {
  TwbSpreadSheetTableRow* row = sheet.Rows().GetItem(0);
  std::string scratch;
  for (std::size_t c = 0; c < SettlementColumns.size(); ++c) {
    const TSettlementColumn& column = SettlementColumns[c];
    if (!SameAsLowered(CellText(row, c, 0, scratch), column.Header))
      throw ESettlementImportError(" Coloana " + std::string(1, column.Letter) +
                                   " din fisier trebuie sa se numeasca \"" +
                                   std::string(column.Header) + "\"");
  }
}

// Rows are alike in length, so the first one tells how much room the whole text needs, and
// the text is not copied again and again while it grows. Only when every row is there and
// the first is of an ordinary length: a file with a few rows far apart, or one long first
// row, must not make the program ask for memory it will never use.
void ReserveLikeFirstRow(TJsonArrayWriter& document, TwbSpreadSheetTableView& sheet) {
  constexpr std::size_t OrdinaryRowBytes = 4096;
  const std::size_t firstRow = document.Size();
  std::size_t rows = 0;
  for (TwbDynamicListItem* row = sheet.Rows().First(); row; row = row->Next())
    ++rows;
  if (firstRow <= OrdinaryRowBytes && rows == static_cast<std::size_t>(sheet.Rows().Count()))
    document.Reserve(firstRow * rows / 8 * 9);
}

} // namespace

std::string SettlementFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool HasWorkbookExtension(std::string_view path) {
  const std::string name = SettlementFileName(path);
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && LowerAscii(name.substr(dot)) == ".xlsx";
}

std::string DamagedPartText(const TwbSpreadSheetLoadWarning& warning) {
  std::string text = "Fisierul este deteriorat: " + warning.PartName;
  if (warning.LineNumber > 0)
    text += ", linia " + std::to_string(warning.LineNumber) + ", pozitia " +
            std::to_string(warning.LinePosition);
  return text;
}

std::string SettlementDocument(const TwbCustomSpreadSheet& workbook, std::string_view path) {
  CheckPartsIntact(workbook);
  TwbSpreadSheetTableView* sheet = workbook.ActiveSheetAsTable();
  if (!sheet)
    throw ESettlementImportError("Fisierul nu are o foaie de calcul activa");
  CheckHeaders(*sheet);
  const std::string fileName = SettlementFileName(path);
  TJsonArrayWriter document;
  std::string scratch;
  const std::int32_t rowCount = sheet->Rows().Count();
  for (std::int32_t r = 1; r < rowCount; ++r) {
    TwbSpreadSheetTableRow* row = sheet->Rows().GetItem(r);
    document.BeginObject();
    for (std::size_t c = 0; c < SettlementColumns.size(); ++c) {
      document.AddMember(SettlementColumns[c].Key, CellText(row, c, r, scratch));
      if (SettlementColumns[c].Letter == 'M')
        document.AddMember("exchangeRate", "");
    }
    document.AddMember("numeFisier", fileName);
    document.EndObject();
    if (r == 1)
      ReserveLikeFirstRow(document, *sheet);
  }
  return document.TakeText();
}

} // namespace wv
