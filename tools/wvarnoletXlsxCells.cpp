#include "wvarnoletXlsxCells.h"

#include "wbSpreadSheetCore.h"
#include "wvarnoletXlsxJson.h"

namespace wv {

std::string CellName(int row, int column) {
  std::string letters;
  for (int n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row + 1);
}

std::string CellsJson(const TwbCustomSpreadSheet& book) {
  std::string json = "{\"sheets\":[";
  for (int i = 0; i < book.SheetCount(); ++i) {
    const TwbSpreadSheetCustomView& sheet = *book.Sheets(i);
    if (i > 0)
      json += ',';
    json += "{\"name\":" + JsonString(sheet.Caption()) +
            ",\"visible\":" + (sheet.Visible() ? "true" : "false") +
            ",\"active\":" + (sheet.Active() ? "true" : "false") + ",\"cells\":{";
    bool first = true;
    if (const auto* table = dynamic_cast<const TwbSpreadSheetTableView*>(&sheet)) {
      auto& rows = const_cast<TwbSpreadSheetTableView*>(table)->Rows();
      for (auto* row = rows.First(); row != nullptr;
           row = static_cast<TwbSpreadSheetTableRow*>(row->Next()))
        for (TwbSpreadSheetCell* cell = row->FirstCell(); cell != nullptr;
             cell = static_cast<TwbSpreadSheetCell*>(cell->Next())) {
          json += first ? "" : ",";
          first = false;
          json += JsonString(CellName(row->Index(), cell->ColumnIndex())) + ":" +
                  JsonString(cell->AsString());
        }
    }
    json += "}}";
  }
  return json + "]}\n";
}

} // namespace wv
