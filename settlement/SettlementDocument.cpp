#include "SettlementDocument.h"

#include "AsciiCase.h"
#include "SettlementColumns.h"
#include "SettlementJson.h"
#include "wbSpreadSheetCore.h"

namespace wv {

namespace {

bool SameAsLowered(const std::string& text, std::string_view header) {
  return LowerAscii(text) == LowerAscii(std::string(header));
}

// The text of the cell at column `c`, row `r`, reached through the column entry as the
// import always has; a missing row or cell stops the import, naming it as the user sees it.
std::string CellText(TwbSpreadSheetTableView& sheet, std::size_t c, std::int32_t r) {
  const TSettlementColumn& column = SettlementColumns[c];
  TwbSpreadSheetTableColumn* entry = sheet.Columns().GetItem(static_cast<std::int32_t>(c));
  TwbSpreadSheetCell* cell = entry ? entry->GetCell(r) : nullptr;
  if (cell)
    return cell->AsString();
  const std::string row = std::to_string(r + 1);
  if (!sheet.Rows().GetItem(r))
    throw ESettlementImportError("Randul " + row + " lipseste din fisier");
  throw ESettlementImportError("Celula " + std::string(1, column.Letter) + row +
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
  for (std::size_t c = 0; c < SettlementColumns.size(); ++c) {
    const TSettlementColumn& column = SettlementColumns[c];
    if (!SameAsLowered(CellText(sheet, c, 0), column.Header))
      throw ESettlementImportError(" Coloana " + std::string(1, column.Letter) +
                                   " din fisier trebuie sa se numeasca \"" +
                                   std::string(column.Header) + "\"");
  }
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
  TJsonMembers members;
  const std::int32_t rowCount = sheet->Rows().Count();
  for (std::int32_t r = 1; r < rowCount; ++r) {
    members.clear();
    for (std::size_t c = 0; c < SettlementColumns.size(); ++c) {
      members.emplace_back(SettlementColumns[c].Key, CellText(*sheet, c, r));
      if (SettlementColumns[c].Letter == 'M')
        members.emplace_back("exchangeRate", std::string());
    }
    members.emplace_back("numeFisier", fileName);
    document.AddObject(members);
  }
  return document.Text();
}

} // namespace wv
