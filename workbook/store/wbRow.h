#pragma once

#include "wbCell.h"
#include "wbRowCells.h"
#include "wbWorksheetItem.h"

#include <cstdint>
#include <functional>

namespace wv {

class TwbRow final : public TwbWorksheetItem {
public:
  TwbRow(TwbWorksheetItems* owner, std::int32_t index) : TwbWorksheetItem(owner, index) {}

  TwbCell* CreateCell(std::int32_t columnIndex);
  // The cell at exactly that column, or null. Never creates.
  TwbCell* GetCell(std::int32_t columnIndex) const noexcept;
  // Index of the last cell + 1; 0 without cells.
  std::int32_t CellCount() const noexcept { return FCells.Count(); }
  TwbCell* FirstCell() const noexcept;
  TwbCell* LastCell() const noexcept;
  void EnumCells(const std::function<void(TwbCell&)>& procedure) const;
  TwbRowCells& Cells() const noexcept { return FCells; }

private:
  // Part of the row rather than a heap block of its own: nearly every row has cells. Mutable
  // because lookups move the list's cursor.
  mutable TwbRowCells FCells{*this};
};

} // namespace wv
