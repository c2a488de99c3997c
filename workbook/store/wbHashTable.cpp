#include "wbHashTable.h"

#include <algorithm>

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

constexpr std::size_t InitialBuckets = 64;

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

void TwbHashTableItem::Release() noexcept {
  if (--FRefCount == 0)
    delete this;
}

TwbHashTableItem::~TwbHashTableItem() {
  if (FHashTable)
    FHashTable->Remove(*this);
}

TwbHashTable::~TwbHashTable() {
  for (TwbHashTableItem* head : FBuckets)
    for (TwbHashTableItem* item = head; item != nullptr; item = item->FHashNext)
      item->FHashTable = nullptr;
}

TwbHashTableItem* TwbHashTable::InternItem(TwbHashTableItem& item) {
  if (item.FHashTable == this)
    return &item;
  const std::uint32_t key = item.HashKey();
  if (!FBuckets.empty())
    for (TwbHashTableItem* it = FBuckets[key & (FBuckets.size() - 1)]; it != nullptr;
         it = it->FHashNext)
      if (it->FKey == key && it->IsEqual(item))
        return it;
  if (FCount >= FBuckets.size())
    Grow();
  TwbHashTableItem*& head = FBuckets[key & (FBuckets.size() - 1)];
  item.FKey = key;
  item.FHashTable = this;
  item.FHashNext = head;
  head = &item;
  ++FCount;
  return &item;
}

void TwbHashTable::Remove(TwbHashTableItem& item) noexcept {
  TwbHashTableItem** link = &FBuckets[item.FKey & (FBuckets.size() - 1)];
  while (*link != &item)
    link = &(*link)->FHashNext;
  *link = item.FHashNext;
  item.FHashTable = nullptr;
  --FCount;
}

void TwbHashTable::Grow() {
  std::vector<TwbHashTableItem*> buckets(FBuckets.empty() ? InitialBuckets : FBuckets.size() * 2);
  for (TwbHashTableItem* head : FBuckets)
    for (TwbHashTableItem* item = head; item != nullptr;) {
      TwbHashTableItem* next = item->FHashNext;
      TwbHashTableItem*& slot = buckets[item->FKey & (buckets.size() - 1)];
      item->FHashNext = slot;
      slot = item;
      item = next;
    }
  FBuckets = std::move(buckets);
}

} // namespace wv
