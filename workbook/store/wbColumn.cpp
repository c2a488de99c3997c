#include "wbColumn.h"

#include "wbWorksheet.h"

namespace wv {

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

} // namespace wv
