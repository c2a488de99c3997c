#pragma once

#include "wbCell.h"
#include "wbWorksheetItem.h"

#include <cstdint>

namespace wv {

class TwbColumn final : public TwbWorksheetItem {
public:
  TwbColumn(TwbWorksheetItems* owner, std::int32_t index) : TwbWorksheetItem(owner, index) {}

  // The cell of this column in that row, or null. Never creates.
  TwbCell* GetCell(std::int32_t rowIndex) const noexcept;
  TwbCell* CreateCell(std::int32_t rowIndex);
  // The bottom row index of the sheet's used range + 1: a sheet-wide value.
  std::int32_t CellCount() const noexcept;
};

} // namespace wv
