#include "wbDynamicItemList.h"

namespace wv {

TwbDynamicListItem::~TwbDynamicListItem() {
  if (FOwner)
    FOwner->RemoveItem(this);
}

TwbDynamicListItem* TwbDynamicItemList::FindItem(std::int32_t index) noexcept {
  if (!FFirst || index < FFirst->FIndex || index > FLast->FIndex)
    return nullptr;
  TwbDynamicListItem* lo = FFirst;
  TwbDynamicListItem* hi = FLast;
  if (FCurrentItem) {
    if (FCurrentItem->FIndex > index)
      hi = FCurrentItem;
    else
      lo = FCurrentItem;
  }
  // Start from whichever end of the narrowed range is nearer by index.
  const std::int32_t mid =
      static_cast<std::int32_t>((static_cast<std::int64_t>(lo->FIndex) + hi->FIndex) / 2);
  TwbDynamicListItem* item = lo;
  if (index > mid) {
    item = hi;
    while (item->FIndex > index)
      item = item->FPrev;
  }
  while (item->FIndex < index)
    item = item->FNext;
  while (item->FPrev && item->FPrev->FIndex == index)
    item = item->FPrev;
  FCurrentItem = item;
  return item;
}

TwbDynamicListItem* TwbDynamicItemList::GetItem(std::int32_t index) noexcept {
  TwbDynamicListItem* item = FindItem(index);
  return item && item->FIndex == index ? item : nullptr;
}

TwbDynamicListItem* TwbDynamicItemList::CreateItem(std::int32_t index) {
  TwbDynamicListItem* near = FindItem(index);
  if (near && near->FIndex == index)
    return near;
  TwbDynamicListItem* item = NewItem(index);
  FCurrentItem = item;
  InsertItem(item, near);
  AfterInsert(item);
  return item;
}

void TwbDynamicItemList::AfterInsert(TwbDynamicListItem*) {}

void TwbDynamicItemList::InsertItem(TwbDynamicListItem* item, TwbDynamicListItem* near) {
  TwbDynamicListItem* before = nullptr; // the item that will follow the new one
  if (!FFirst) {
    FFirst = FLast = item;
    return;
  }
  if (item->FIndex < FFirst->FIndex) {
    before = FFirst;
  } else if (item->FIndex > FLast->FIndex) {
    before = nullptr;
  } else {
    // Inside the range FindItem always yields the first item at or after the index.
    before = item->FIndex < near->FIndex ? near : near->FNext;
  }
  item->FNext = before;
  item->FPrev = before ? before->FPrev : FLast;
  (item->FPrev ? item->FPrev->FNext : FFirst) = item;
  (before ? before->FPrev : FLast) = item;
}

void TwbDynamicItemList::RemoveItem(TwbDynamicListItem* item) noexcept {
  if (FCurrentItem == item)
    FCurrentItem = nullptr;
  if (FIsDeletion)
    return;
  (item->FPrev ? item->FPrev->FNext : FFirst) = item->FNext;
  (item->FNext ? item->FNext->FPrev : FLast) = item->FPrev;
  item->FNext = item->FPrev = nullptr;
  item->FOwner = nullptr;
}

void TwbDynamicItemList::Clear() noexcept {
  TwbDynamicListItem* item = FFirst;
  FFirst = FLast = nullptr;
  FCurrentItem = nullptr;
  FIsDeletion = true;
  while (item) {
    TwbDynamicListItem* next = item->FNext;
    DisposeItem(item);
    item = next;
  }
  FIsDeletion = false;
}

} // namespace wv
