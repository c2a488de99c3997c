// Parses the bytes as a formula text and, when it parses, installs it in a small workbook
// (plain, as a shared copy moved both ways, and as an array formula) and asks each cell for
// its value and its text, so parsing, writing back and calculation all see the input.

#include "FuzzMessage.h"
#include "wbFormulaLayer.h"
#include "wbWorkbook.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

wv::TwbCell& CellAt(wv::TwbWorksheet& sheet, int row, int column) {
  return *sheet.Rows().CreateItem(row)->CreateCell(column);
}

void Exercise(const wv::TwbCell& cell) {
  if (wv::TwbCellFormula* formula = cell.AsFormula()) {
    formula->SourceText();
    formula->Value();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = "=" + std::string(reinterpret_cast<const char*>(data), size);
  wv::TwbWorkbook book;
  auto& sheet = dynamic_cast<wv::TwbWorksheet&>(*book.AddSheet("Sheet1"));
  auto& other = dynamic_cast<wv::TwbWorksheet&>(*book.AddSheet("Other 'data'"));
  CellAt(sheet, 0, 0).SetAsFloat(1.5);
  CellAt(sheet, 1, 0).SetAsString("text");
  CellAt(sheet, 2, 0).SetAsBoolean(true);
  CellAt(sheet, 0, 1).SetAsError(wv::ecNA);
  CellAt(other, 0, 0).SetAsFloat(45292);
  book.OptionsView().DateTimeSystem = size % 2 == 0 ? wv::dts1900 : wv::dts1904;
  try {
    wv::TwbCell& master = CellAt(sheet, 3, 2);
    wv::InstallFormula(master, text, nullptr, 7.0);
    Exercise(master);
    for (const auto& [row, column] : {std::pair{5, 4}, std::pair{0, 0}, std::pair{3, 3}}) {
      wv::TwbCell& copy = CellAt(sheet, row, column);
      wv::InstallSharedFormula(copy, master, {});
      Exercise(copy);
    }
    const wv::TwbCellArea area{6, 0, 7, 2};
    wv::InstallFormula(CellAt(sheet, 6, 0), text, &area, {});
    Exercise(CellAt(sheet, 7, 2));
    Exercise(master);
  } catch (const wv::EwbFormulaError& error) {
    wv::fuzz::RequireMessage(error);
  }
  return 0;
}
