#pragma once

#include "wbCell.h"
#include "wbDynamicItemList.h"

#include <cstdint>

namespace wv {

class TwbRow;

// The cells of one row, ordered by column index.
class TwbRowCells final : public TwbDynamicItemList {
public:
  explicit TwbRowCells(TwbRow& row) noexcept : FRow(row) {}
  ~TwbRowCells() override { Clear(); }

  TwbRow& Row() const noexcept { return FRow; }
  TwbCell* GetItem(std::int32_t index) noexcept {
    return static_cast<TwbCell*>(TwbDynamicItemList::GetItem(index));
  }
  TwbCell* CreateItem(std::int32_t index) {
    return static_cast<TwbCell*>(TwbDynamicItemList::CreateItem(index));
  }

private:
  TwbDynamicListItem* NewItem(std::int32_t index) override;
  void DisposeItem(TwbDynamicListItem* item) noexcept override;
  void AfterInsert(TwbDynamicListItem* item) override;

  TwbRow& FRow;
};

} // namespace wv
