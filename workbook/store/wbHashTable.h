#pragma once
// Interning of shared objects (texts, formats, styles and their parts). An interned object
// carries its own reference count: every holder adds one, and the object leaves its table
// and dies with the last one. The table itself holds no reference.

#include "wbPoolBlock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace wv {

// Bob Jenkins' lookup3 "hashlittle" over a run of bytes.
std::uint32_t HashLittle(const void* data, std::size_t length, std::uint32_t initial);
inline std::uint32_t HashLittle(std::string_view text, std::uint32_t initial) {
  return HashLittle(text.data(), text.size(), initial);
}

class TwbHashTable;

class TwbHashTableItem {
public:
  TwbHashTableItem() = default;
  TwbHashTableItem(const TwbHashTableItem&) = delete;
  TwbHashTableItem& operator=(const TwbHashTableItem&) = delete;

  void AddRef() noexcept { ++FRefCount; }
  void Release() noexcept;
  std::uint32_t RefCount() const noexcept { return FRefCount; }
  bool IsInterned() const noexcept { return FHashTable != nullptr; }

protected:
  virtual ~TwbHashTableItem();
  // The key and the equality that interning uses; equal items must have equal keys.
  virtual std::uint32_t HashKey() const = 0;
  virtual bool IsEqual(const TwbHashTableItem& other) const = 0;

private:
  friend class TwbHashTable;
  TwbHashTable* FHashTable = nullptr;
  std::uint32_t FRefCount = 0;
};

// A counted reference to a shared object.
template <class T> class TwbRef {
public:
  TwbRef() = default;
  explicit TwbRef(T* item) noexcept : FItem(item) {
    if (FItem)
      FItem->AddRef();
  }
  TwbRef(const TwbRef& other) noexcept : TwbRef(other.FItem) {}
  TwbRef(TwbRef&& other) noexcept : FItem(std::exchange(other.FItem, nullptr)) {}
  template <class U> TwbRef(TwbRef<U> other) noexcept : FItem(other.Detach()) {}
  TwbRef& operator=(TwbRef other) noexcept {
    std::swap(FItem, other.FItem);
    return *this;
  }
  ~TwbRef() {
    if (FItem)
      FItem->Release();
  }

  T* Get() const noexcept { return FItem; }
  T* operator->() const noexcept { return FItem; }
  T& operator*() const noexcept { return *FItem; }
  explicit operator bool() const noexcept { return FItem != nullptr; }
  // Hands the reference over to a holder that counts it itself.
  T* Detach() noexcept { return std::exchange(FItem, nullptr); }

private:
  T* FItem = nullptr;
};

template <class T, class... TArgs> TwbRef<T> MakeRef(TArgs&&... args) {
  return TwbRef<T>(new T(std::forward<TArgs>(args)...));
}

// Open addressing with linear probing over an array of keys beside the array of objects: a
// probe reads keys until one matches or a slot is empty (key 0), and reads an object only
// when its key matches; growing reads no object either.
class TwbHashTable {
public:
  TwbHashTable() = default;
  TwbHashTable(const TwbHashTable&) = delete;
  TwbHashTable& operator=(const TwbHashTable&) = delete;
  // Objects still referenced outlive the table, uninterned.
  ~TwbHashTable();

  // Number of interned objects.
  std::size_t Count() const noexcept { return FCount; }
  // Makes room for `count` objects in all, so that interning them grows nothing.
  void Reserve(std::size_t count);

protected:
  // The interned object equal to `item`: an existing one, or `item` itself, now interned.
  template <class T> TwbRef<T> Intern(const TwbRef<T>& item) {
    return TwbRef<T>(static_cast<T*>(InternItem(*item)));
  }
  // The interned object of this key that `equal` accepts, or nullptr.
  template <class TEqual> TwbHashTableItem* Find(std::uint32_t key, TEqual&& equal) const {
    if (FKeys.empty())
      return nullptr;
    key = SlotKey(key);
    const std::size_t mask = FKeys.size() - 1;
    for (std::size_t slot = key & mask; FKeys[slot] != 0; slot = (slot + 1) & mask)
      if (FKeys[slot] == key && equal(*FItems[slot]))
        return FItems[slot];
    return nullptr;
  }
  // Interns `item`, to which no interned object is equal, under `key` (its HashKey()).
  void Insert(TwbHashTableItem& item, std::uint32_t key);

private:
  friend class TwbHashTableItem;
  // The key as a slot keeps it: 0 marks an empty slot, so a key of 0 is kept as 1.
  static constexpr std::uint32_t SlotKey(std::uint32_t key) noexcept { return key != 0 ? key : 1; }
  TwbHashTableItem* InternItem(TwbHashTableItem& item);
  void Remove(TwbHashTableItem& item) noexcept;
  void Rehash(std::size_t slots);

  // Parallel arrays of a power-of-two size.
  std::vector<std::uint32_t, TwbLargeArrayAllocator<std::uint32_t>> FKeys;
  std::vector<TwbHashTableItem*, TwbLargeArrayAllocator<TwbHashTableItem*>> FItems;
  std::size_t FCount = 0;
};

} // namespace wv
