#include "wbWorksheet.h"

namespace wv {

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
