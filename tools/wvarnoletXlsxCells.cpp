#include "wvarnoletXlsxCells.h"

#include "SettlementJson.h"
#include "wbCellNames.h"
#include "wbCellText.h"
#include "wbWorkbook.h"

#include <ostream>

namespace wv {

namespace {

constexpr std::size_t FlushSize = 1 << 16;

} // namespace

void WriteCellsJson(std::ostream& out, const TwbWorkbook& book) {
  std::string json = "{\"sheets\":[";
  json.reserve(FlushSize * 2);
  std::string scratch;
  auto flush = [&] {
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    json.clear();
  };
  for (int i = 0; i < book.SheetCount(); ++i) {
    const TwbSheet& sheet = *book.Sheets(i);
    json += i > 0 ? ",{\"name\":" : "{\"name\":";
    AppendJsonString(json, sheet.Caption());
    json += sheet.Visible() ? ",\"visible\":true" : ",\"visible\":false";
    json += sheet.Active() ? ",\"active\":true,\"cells\":{" : ",\"active\":false,\"cells\":{";
    bool first = true;
    if (auto* table = dynamic_cast<TwbWorksheet*>(book.Sheets(i))) {
      for (auto* row = table->Rows().First(); row != nullptr;
           row = static_cast<TwbRow*>(row->Next()))
        for (TwbCell* cell = row->FirstCell(); cell != nullptr;
             cell = static_cast<TwbCell*>(cell->Next())) {
          if (!first)
            json += ',';
          first = false;
          json += '"';
          AppendCellName(json, row->Index(), cell->ColumnIndex());
          json += "\":";
          AppendJsonString(json, CellTextView(*cell, scratch));
          if (json.size() >= FlushSize)
            flush();
        }
    }
    json += "}}";
  }
  json += "]}\n";
  flush();
}

} // namespace wv
