#include "wbWorksheet.h"

#include "wbWorkbook.h"

namespace wv {

TwbWorksheetItem::TwbWorksheetItem(TwbWorksheetItems* owner, std::int32_t index)
    : TwbDynamicListItem(owner, index),
      FStyle(owner->View().Workbook().CellStyles().DefaultStyle()) {}

TwbWorksheetItems& TwbWorksheetItem::Items() const noexcept {
  return *static_cast<TwbWorksheetItems*>(Owner());
}

TwbWorksheet& TwbWorksheetItem::View() const noexcept {
  return Items().View();
}

void TwbWorksheetItem::SetSize(std::int32_t value) noexcept {
  FSize = value;
  FIsCustomSize = true;
}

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

TwbCell* TwbRow::CreateCell(std::int32_t columnIndex) {
  return FCells.CreateItem(columnIndex);
}

TwbCell* TwbRow::GetCell(std::int32_t columnIndex) const noexcept {
  return FCells.GetItem(columnIndex);
}

TwbCell* TwbRow::FirstCell() const noexcept {
  return static_cast<TwbCell*>(FCells.First());
}

TwbCell* TwbRow::LastCell() const noexcept {
  return static_cast<TwbCell*>(FCells.Last());
}

void TwbRow::EnumCells(const std::function<void(TwbCell&)>& procedure) const {
  for (TwbDynamicListItem* cell = FCells.First(); cell; cell = cell->Next())
    procedure(*static_cast<TwbCell*>(cell));
}

TwbCell* TwbColumn::GetCell(std::int32_t rowIndex) const noexcept {
  const TwbRow* row = View().Rows().GetItem(rowIndex);
  return row ? row->GetCell(Index()) : nullptr;
}

TwbCell* TwbColumn::CreateCell(std::int32_t rowIndex) {
  return View().Rows().CreateItem(rowIndex)->CreateCell(Index());
}

std::int32_t TwbColumn::CellCount() const noexcept {
  return View().UsedRangeBottom() + 1;
}

TwbWorksheet::TwbWorksheet(TwbWorkbook& workbook)
    : TwbSheet(workbook), FRows(*this), FColumns(*this) {}

TwbWorksheet::~TwbWorksheet() = default;

std::int32_t TwbWorksheet::UsedRangeBottom() const noexcept {
  for (TwbDynamicListItem* row = FRows.Last(); row; row = row->Prev())
    if (static_cast<TwbRow*>(row)->CellCount() > 0)
      return row->Index();
  return -1;
}

} // namespace wv
