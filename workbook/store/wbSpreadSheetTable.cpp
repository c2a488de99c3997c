#include "wbSpreadSheetTable.h"

#include "wbSpreadSheetCore.h"

namespace wv {

TwbSpreadSheetTableItem::TwbSpreadSheetTableItem(TwbSpreadSheetTableItems* owner,
                                                 std::int32_t index)
    : TwbDynamicListItem(owner, index),
      FStyle(owner->View().SpreadSheet().CellStyles().DefaultStyle()) {}

TwbSpreadSheetTableItems& TwbSpreadSheetTableItem::Items() const noexcept {
  return *static_cast<TwbSpreadSheetTableItems*>(Owner());
}

TwbSpreadSheetTableView& TwbSpreadSheetTableItem::View() const noexcept {
  return Items().View();
}

void TwbSpreadSheetTableItem::SetSize(std::int32_t value) noexcept {
  FSize = value;
  FDefaultSize = false;
  FIsCustomSize = true;
}

TwbDynamicListItem* TwbSpreadSheetTableRowCells::NewItem(std::int32_t index) {
  TwbSpreadSheetTableView& view = FRow.View();
  return view.CellPool().New(this, index, view.SpreadSheet().CellStyles().DefaultStyle());
}

void TwbSpreadSheetTableRowCells::DisposeItem(TwbDynamicListItem* item) noexcept {
  FRow.View().CellPool().Delete(static_cast<TwbSpreadSheetCell*>(item));
}

// Every column that holds a cell has a column item. Outside reading, a new cell takes the
// style of its row, or failing that of its column.
void TwbSpreadSheetTableRowCells::AfterInsert(TwbDynamicListItem* item) {
  TwbSpreadSheetTableView& view = FRow.View();
  TwbSpreadSheetTableColumn* column = view.Columns().CreateItem(item->Index());
  if ((view.SpreadSheet().State() & sssReadingCells) != 0)
    return;
  auto* cell = static_cast<TwbSpreadSheetCell*>(item);
  if (!FRow.Style().Handle()->IsDefault())
    cell->SetStyleHandle(FRow.Style().Handle());
  else if (!column->Style().Handle()->IsDefault())
    cell->SetStyleHandle(column->Style().Handle());
}

TwbSpreadSheetCell* TwbSpreadSheetTableRow::CreateCell(std::int32_t columnIndex) {
  return FCells.CreateItem(columnIndex);
}

TwbSpreadSheetCell* TwbSpreadSheetTableRow::GetCell(std::int32_t columnIndex) const noexcept {
  return FCells.GetItem(columnIndex);
}

TwbSpreadSheetCell* TwbSpreadSheetTableRow::FirstCell() const noexcept {
  return static_cast<TwbSpreadSheetCell*>(FCells.First());
}

TwbSpreadSheetCell* TwbSpreadSheetTableRow::LastCell() const noexcept {
  return static_cast<TwbSpreadSheetCell*>(FCells.Last());
}

void TwbSpreadSheetTableRow::EnumCells(
    const std::function<void(TwbSpreadSheetCell&)>& procedure) const {
  for (TwbDynamicListItem* cell = FCells.First(); cell; cell = cell->Next())
    procedure(*static_cast<TwbSpreadSheetCell*>(cell));
}

TwbSpreadSheetCell* TwbSpreadSheetTableColumn::GetCell(std::int32_t rowIndex) const noexcept {
  const TwbSpreadSheetTableRow* row = View().Rows().GetItem(rowIndex);
  return row ? row->GetCell(Index()) : nullptr;
}

TwbSpreadSheetCell* TwbSpreadSheetTableColumn::CreateCell(std::int32_t rowIndex) {
  return View().Rows().CreateItem(rowIndex)->CreateCell(Index());
}

std::int32_t TwbSpreadSheetTableColumn::CellCount() const noexcept {
  return View().UsedRangeBottom() + 1;
}

TwbSpreadSheetTableView::TwbSpreadSheetTableView(TwbCustomSpreadSheet& spreadSheet)
    : TwbSpreadSheetCustomView(spreadSheet), FRows(*this), FColumns(*this) {}

TwbSpreadSheetTableView::~TwbSpreadSheetTableView() = default;

std::int32_t TwbSpreadSheetTableView::UsedRangeBottom() const noexcept {
  for (TwbDynamicListItem* row = FRows.Last(); row; row = row->Prev())
    if (static_cast<TwbSpreadSheetTableRow*>(row)->CellCount() > 0)
      return row->Index();
  return -1;
}

} // namespace wv
