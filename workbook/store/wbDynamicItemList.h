#pragma once
// Sparse lists ordered by index (rows, columns, the cells of a row): a doubly linked list
// with a cursor on the item last found or created. Lookups start from the nearest of the
// two ends and the cursor, so walking a list in ascending order costs constant time per
// step however long the list is.

#include <cstdint>

namespace wv {

class TwbDynamicItemList;

class TwbDynamicListItem {
public:
  TwbDynamicListItem(const TwbDynamicListItem&) = delete;
  TwbDynamicListItem& operator=(const TwbDynamicListItem&) = delete;

  std::int32_t Index() const noexcept { return FIndex; }
  TwbDynamicListItem* Next() const noexcept { return FNext; }
  TwbDynamicListItem* Prev() const noexcept { return FPrev; }
  TwbDynamicItemList* Owner() const noexcept { return FOwner; }

protected:
  TwbDynamicListItem(TwbDynamicItemList* owner, std::int32_t index) noexcept
      : FOwner(owner), FIndex(index) {}
  // An item destroyed on its own leaves its list first.
  ~TwbDynamicListItem();

private:
  friend class TwbDynamicItemList;
  TwbDynamicListItem* FNext = nullptr;
  TwbDynamicListItem* FPrev = nullptr;
  TwbDynamicItemList* FOwner;
  std::int32_t FIndex;
};

class TwbDynamicItemList {
public:
  TwbDynamicItemList() = default;
  TwbDynamicItemList(const TwbDynamicItemList&) = delete;
  TwbDynamicItemList& operator=(const TwbDynamicItemList&) = delete;

  // One more than the highest index present (not the number of items); 0 when empty.
  std::int32_t Count() const noexcept { return LastIndex() + 1; }
  std::int32_t FirstIndex() const noexcept { return FFirst ? FFirst->FIndex : 0; }
  std::int32_t LastIndex() const noexcept { return FLast ? FLast->FIndex : -1; }
  TwbDynamicListItem* First() const noexcept { return FFirst; }
  TwbDynamicListItem* Last() const noexcept { return FLast; }
  TwbDynamicListItem* CurrentItem() const noexcept { return FCurrentItem; }

  // The first item whose index is not below `index`, or null when `index` lies outside the
  // list's range; it becomes the cursor.
  TwbDynamicListItem* FindItem(std::int32_t index) noexcept;
  // The item with exactly this index, or null. Never creates.
  TwbDynamicListItem* GetItem(std::int32_t index) noexcept;
  // The item with this index, created and inserted when absent.
  TwbDynamicListItem* CreateItem(std::int32_t index);
  // Destroys all items.
  void Clear() noexcept;

protected:
  // Lists that own items must call Clear in their own destructor: destroying an item
  // needs the kind of list.
  virtual ~TwbDynamicItemList() = default;
  virtual TwbDynamicListItem* NewItem(std::int32_t index) = 0;
  virtual void DisposeItem(TwbDynamicListItem* item) noexcept = 0;
  virtual void AfterInsert(TwbDynamicListItem* item);

private:
  friend class TwbDynamicListItem;
  void InsertItem(TwbDynamicListItem* item, TwbDynamicListItem* near);
  void RemoveItem(TwbDynamicListItem* item) noexcept;

  TwbDynamicListItem* FCurrentItem = nullptr;
  TwbDynamicListItem* FFirst = nullptr;
  TwbDynamicListItem* FLast = nullptr;
  bool FIsDeletion = false;
};

} // namespace wv
