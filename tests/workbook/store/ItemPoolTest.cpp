// The pool that holds a sheet's cells: many items across blocks of every size, up to the
// huge-page ones, each keeping its own value, and freed slots taken again before new memory.

#include "wbItemPool.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace wv {
namespace {

struct TItem {
  explicit TItem(std::int64_t value) : Value(value), Check(~value) {}
  std::int64_t Value;
  std::int64_t Check;
  char Tail[8] = {};
};

TEST(ItemPool, ItemsOfManyBlocksKeepTheirValuesAndFreedSlotsAreTakenFirst) {
  TwbItemPool<TItem> pool;
  // Past several full-size blocks.
  constexpr std::int64_t Count = 300'000;
  std::vector<TItem*> items;
  for (std::int64_t i = 0; i < Count; ++i)
    items.push_back(pool.New(i));
  for (std::int64_t i = 0; i < Count; ++i) {
    ASSERT_EQ(items[i]->Value, i);
    ASSERT_EQ(items[i]->Check, ~i);
  }
  std::set<TItem*> freed;
  for (std::int64_t i = 0; i < Count; i += 3) {
    freed.insert(items[i]);
    pool.Delete(items[i]);
  }
  for (std::size_t i = 0; i < freed.size(); ++i)
    EXPECT_TRUE(freed.contains(pool.New(-1)));
  for (std::int64_t i = 1; i < Count; i += 3)
    ASSERT_EQ(items[i]->Value, i);
}

} // namespace
} // namespace wv
