#pragma once
// The rows or the columns of a worksheet.

#include "wbDynamicItemList.h"
#include "wbItemPool.h"

#include <cstdint>

namespace wv {

class TwbWorksheet;

class TwbWorksheetItems : public TwbDynamicItemList {
public:
  explicit TwbWorksheetItems(TwbWorksheet& view) noexcept : FView(view) {}
  TwbWorksheet& View() const noexcept { return FView; }

protected:
  ~TwbWorksheetItems() override = default;

private:
  TwbWorksheet& FView;
};

// Rows or columns, typed.
template <class TItem> class TwbWorksheetItemList final : public TwbWorksheetItems {
public:
  using TwbWorksheetItems::TwbWorksheetItems;
  ~TwbWorksheetItemList() override { Clear(); }

  TItem* GetItem(std::int32_t index) noexcept {
    return static_cast<TItem*>(TwbDynamicItemList::GetItem(index));
  }
  TItem* CreateItem(std::int32_t index) {
    return static_cast<TItem*>(TwbDynamicItemList::CreateItem(index));
  }
  TItem* First() const noexcept { return static_cast<TItem*>(TwbDynamicItemList::First()); }
  TItem* Last() const noexcept { return static_cast<TItem*>(TwbDynamicItemList::Last()); }

private:
  TwbDynamicListItem* NewItem(std::int32_t index) override { return FPool.New(this, index); }
  void DisposeItem(TwbDynamicListItem* item) noexcept override {
    FPool.Delete(static_cast<TItem*>(item));
  }

  // Outlives the items: the destructor clears the list before the members go.
  TwbItemPool<TItem> FPool;
};

} // namespace wv
