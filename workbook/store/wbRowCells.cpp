#include "wbRowCells.h"

#include "wbRow.h"
#include "wbWorkbook.h"
#include "wbWorksheet.h"

namespace wv {

TwbDynamicListItem* TwbRowCells::NewItem(std::int32_t index) {
  TwbWorksheet& view = FRow.View();
  return view.CellPool().New(this, index, view.Workbook().CellStyles().DefaultStyle());
}

void TwbRowCells::DisposeItem(TwbDynamicListItem* item) noexcept {
  FRow.View().CellPool().Delete(static_cast<TwbCell*>(item));
}

// Every column that holds a cell has a column item. Outside reading, a new cell takes the
// style of its row, or failing that of its column.
void TwbRowCells::AfterInsert(TwbDynamicListItem* item) {
  TwbWorksheet& view = FRow.View();
  TwbColumn* column = view.Columns().CreateItem(item->Index());
  if ((view.Workbook().State() & sssReadingCells) != 0)
    return;
  auto* cell = static_cast<TwbCell*>(item);
  if (!FRow.Style().Handle()->IsDefault())
    cell->SetStyleHandle(FRow.Style().Handle());
  else if (!column->Style().Handle()->IsDefault())
    cell->SetStyleHandle(column->Style().Handle());
}

} // namespace wv
