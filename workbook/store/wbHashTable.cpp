#include "wbHashTable.h"

#include <algorithm>
#include <bit>

namespace wv {
namespace {

constexpr std::uint32_t Rot(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  a -= c, a ^= Rot(c, 4), c += b;
  b -= a, b ^= Rot(a, 6), a += c;
  c -= b, c ^= Rot(b, 8), b += a;
  a -= c, a ^= Rot(c, 16), c += b;
  b -= a, b ^= Rot(a, 19), a += c;
  c -= b, c ^= Rot(b, 4), b += a;
}

void Final(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  c ^= b, c -= Rot(b, 14);
  a ^= c, a -= Rot(c, 11);
  b ^= a, b -= Rot(a, 25);
  c ^= b, c -= Rot(b, 16);
  a ^= c, a -= Rot(c, 4);
  b ^= a, b -= Rot(a, 14);
  c ^= b, c -= Rot(b, 24);
}

// Little-endian word of up to four bytes.
std::uint32_t Word(const unsigned char* k, std::size_t count) {
  std::uint32_t w = 0;
  for (std::size_t i = 0; i < count; ++i)
    w |= static_cast<std::uint32_t>(k[i]) << (8 * i);
  return w;
}

constexpr std::size_t InitialSlots = 64;

// Slots for `count` objects at a load of at most three quarters.
std::size_t SlotsFor(std::size_t count) {
  return std::bit_ceil(std::max(InitialSlots, count + count / 3 + 1));
}

} // namespace

std::uint32_t HashLittle(const void* data, std::size_t length, std::uint32_t initial) {
  const auto* k = static_cast<const unsigned char*>(data);
  std::uint32_t a = 0xDEADBEEF + static_cast<std::uint32_t>(length) + initial;
  std::uint32_t b = a, c = a;
  while (length > 12) {
    a += Word(k, 4);
    b += Word(k + 4, 4);
    c += Word(k + 8, 4);
    Mix(a, b, c);
    length -= 12;
    k += 12;
  }
  if (length == 0)
    return c;
  a += Word(k, std::min<std::size_t>(length, 4));
  if (length > 4)
    b += Word(k + 4, std::min<std::size_t>(length - 4, 4));
  if (length > 8)
    c += Word(k + 8, length - 8);
  Final(a, b, c);
  return c;
}

// The last reference takes the object out of its table while it is still whole: finding its
// slot asks the object for its key.
void TwbHashTableItem::Release() noexcept {
  if (--FRefCount != 0)
    return;
  if (FHashTable)
    FHashTable->Remove(*this);
  delete this;
}

TwbHashTableItem::~TwbHashTableItem() = default;

TwbHashTable::~TwbHashTable() {
  for (TwbHashTableItem* item : FItems)
    if (item != nullptr)
      item->FHashTable = nullptr;
}

void TwbHashTable::Reserve(std::size_t count) {
  if (const std::size_t slots = SlotsFor(count); slots > FKeys.size())
    Rehash(slots);
}

TwbHashTableItem* TwbHashTable::InternItem(TwbHashTableItem& item) {
  if (item.FHashTable == this)
    return &item;
  const std::uint32_t key = item.HashKey();
  if (TwbHashTableItem* found =
          Find(key, [&item](const TwbHashTableItem& other) { return other.IsEqual(item); }))
    return found;
  Insert(item, key);
  return &item;
}

void TwbHashTable::Insert(TwbHashTableItem& item, std::uint32_t key) {
  Reserve(FCount + 1);
  key = SlotKey(key);
  const std::size_t mask = FKeys.size() - 1;
  std::size_t slot = key & mask;
  while (FKeys[slot] != 0)
    slot = (slot + 1) & mask;
  FKeys[slot] = key;
  FItems[slot] = &item;
  item.FHashTable = this;
  ++FCount;
}

// Backward-shift deletion: the objects after the freed slot that may move into it do, so
// every object stays reachable from its home slot without tombstones. The object's key is
// worked out again: removal is rare beside lookups, and objects keep no copy of it.
void TwbHashTable::Remove(TwbHashTableItem& item) noexcept {
  const std::size_t mask = FKeys.size() - 1;
  std::size_t hole = SlotKey(item.HashKey()) & mask;
  while (FItems[hole] != &item)
    hole = (hole + 1) & mask;
  for (std::size_t slot = (hole + 1) & mask; FKeys[slot] != 0; slot = (slot + 1) & mask) {
    // The distance from its home slot to where it is, against the distance to the hole.
    const std::size_t home = FKeys[slot] & mask;
    if (((slot - home) & mask) >= ((slot - hole) & mask)) {
      FKeys[hole] = FKeys[slot];
      FItems[hole] = FItems[slot];
      hole = slot;
    }
  }
  FKeys[hole] = 0;
  FItems[hole] = nullptr;
  item.FHashTable = nullptr;
  --FCount;
}

void TwbHashTable::Rehash(std::size_t slots) {
  decltype(FKeys) keys(slots);
  decltype(FItems) items(slots);
  const std::size_t mask = slots - 1;
  for (std::size_t i = 0; i < FKeys.size(); ++i)
    if (FKeys[i] != 0) {
      std::size_t slot = FKeys[i] & mask;
      while (keys[slot] != 0)
        slot = (slot + 1) & mask;
      keys[slot] = FKeys[i];
      items[slot] = FItems[i];
    }
  FKeys = std::move(keys);
  FItems = std::move(items);
}

} // namespace wv
