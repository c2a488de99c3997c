#include "wbRow.h"

namespace wv {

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

} // namespace wv
