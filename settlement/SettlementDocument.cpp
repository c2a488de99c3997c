#include "SettlementDocument.h"

#include "AsciiCase.h"
#include "SettlementColumns.h"
#include "SettlementJson.h"
#include "wbCellText.h"
#include "wbErrors.h"
#include "wbWorkbook.h"

#include <cstdint>

namespace wv {

namespace {

bool SameAsLowered(std::string_view text, std::string_view header) {
  return LowerAscii(std::string(text)) == LowerAscii(std::string(header));
}

// The cell at column `c` of row `r` (null when the sheet lacks the row); a missing row or
// cell stops the import, naming it as the user sees it.
TwbCell& SettlementCell(TwbRow* row, std::size_t c, std::int32_t r) {
  if (TwbCell* cell = row ? row->GetCell(static_cast<std::int32_t>(c)) : nullptr)
    return *cell;
  const std::string name = std::to_string(r + 1);
  if (!row)
    throw ESettlementImportError("Randul " + name + " lipseste din fisier");
  throw ESettlementImportError("Celula " + std::string(1, SettlementColumns[c].Letter) + name +
                               " lipseste din fisier");
}

// Half a part would send changed texts as if they were the file's: only the other sheets'
// parts and those read just to see that they are there may have ended early.
void CheckPartsIntact(const TwbWorkbook& workbook) {
  for (const TwbLoadWarning& warning : workbook.LoadWarnings())
    if (warning.ContentKept &&
        (warning.SheetIndex < 0 || warning.SheetIndex == workbook.ActiveSheetIndex()))
      throw ESettlementImportError(DamagedPartText(warning));
}

void CheckHeaders(TwbWorksheet& sheet) {
  TwbRow* row = sheet.Rows().GetItem(0);
  std::string scratch;
  for (std::size_t c = 0; c < SettlementColumns.size(); ++c) {
    const TSettlementColumn& column = SettlementColumns[c];
    if (!SameAsLowered(CellTextView(SettlementCell(row, c, 0), scratch), column.Header))
      throw ESettlementImportError(" Coloana " + std::string(1, column.Letter) +
                                   " din fisier trebuie sa se numeasca \"" +
                                   std::string(column.Header) + "\"");
  }
}

// Every data row and every cell of it is there: the document is written only after this,
// so a refused workbook writes nothing.
void CheckRowsAndCells(TwbWorksheet& sheet) {
  const std::int32_t rowCount = sheet.Rows().Count();
  for (std::int32_t r = 1; r < rowCount; ++r) {
    TwbRow* row = sheet.Rows().GetItem(r);
    for (std::size_t c = 0; c < SettlementColumns.size(); ++c)
      SettlementCell(row, c, r);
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

std::string DamagedPartText(const TwbLoadWarning& warning) {
  std::string text = DamagedFileText(warning.PartName);
  if (warning.LineNumber > 0)
    text += ", linia " + std::to_string(warning.LineNumber) + ", pozitia " +
            std::to_string(warning.LinePosition);
  return text;
}

void WriteSettlementDocument(const TwbWorkbook& workbook, std::string_view path,
                             const std::function<void(std::string_view)>& write,
                             const std::function<void(int)>& progress) {
  CheckPartsIntact(workbook);
  TwbWorksheet* sheet = workbook.ActiveSheetAsTable();
  if (!sheet)
    throw ESettlementImportError("Fisierul nu are o foaie de calcul activa");
  CheckHeaders(*sheet);
  CheckRowsAndCells(*sheet);
  // Written in pieces of about this size: the text of a large sheet is never held whole.
  constexpr std::size_t PieceBytes = std::size_t{1} << 16;
  const std::string fileName = SettlementFileName(path);
  TJsonArrayWriter document;
  std::string scratch;
  const std::int32_t rowCount = sheet->Rows().Count();
  int percent = 0;
  for (std::int32_t r = 1; r < rowCount; ++r) {
    TwbRow* row = sheet->Rows().GetItem(r);
    document.BeginObject();
    for (std::size_t c = 0; c < SettlementColumns.size(); ++c) {
      document.AddMember(SettlementColumns[c].Key,
                         CellTextView(SettlementCell(row, c, r), scratch));
      if (SettlementColumns[c].Letter == 'M')
        document.AddMember("exchangeRate", "");
    }
    document.AddMember("numeFisier", fileName);
    document.EndObject();
    if (document.Size() >= PieceBytes)
      document.WritePiece(write);
    if (progress) {
      const int written = static_cast<int>(std::int64_t{r} * 100 / (rowCount - 1));
      if (written > percent)
        progress(percent = written);
    }
  }
  write(document.TakeText());
}

std::string SettlementDocument(const TwbWorkbook& workbook, std::string_view path,
                               const std::function<void(int)>& progress) {
  std::string text;
  WriteSettlementDocument(
      workbook, path, [&](std::string_view piece) { text += piece; }, progress);
  return text;
}

} // namespace wv
