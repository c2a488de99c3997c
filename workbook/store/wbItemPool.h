#pragma once
// Many small objects of one kind that mostly die together (the cells of a sheet): they
// are placed in blocks taken from the heap, so an object costs its own size and nothing
// more, and freed slots are reused before a new block is taken.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace wv {

template <class T> class TwbItemPool {
public:
  TwbItemPool() = default;
  TwbItemPool(const TwbItemPool&) = delete;
  TwbItemPool& operator=(const TwbItemPool&) = delete;

  template <class... TArgs> T* New(TArgs&&... args) {
    TSlot* slot = TakeSlot();
    try {
      return ::new (static_cast<void*>(slot->Bytes)) T(std::forward<TArgs>(args)...);
    } catch (...) {
      FreeSlot(slot);
      throw;
    }
  }

  void Delete(T* item) noexcept {
    item->~T();
    FreeSlot(reinterpret_cast<TSlot*>(item));
  }

private:
  union TSlot {
    TSlot* NextFree;
    alignas(T) std::byte Bytes[sizeof(T)];
  };
  // Blocks grow from a few slots, so a sheet of three cells does not take a large block.
  static constexpr std::size_t FirstBlockSize = 16;
  static constexpr std::size_t LastBlockSize = 4096;

  TSlot* TakeSlot() {
    if (FFree) {
      return std::exchange(FFree, FFree->NextFree);
    }
    if (FUsedInBlock == FBlockSize) {
      FBlockSize = FBlocks.empty() ? FirstBlockSize : std::min(FBlockSize * 2, LastBlockSize);
      // Slots are written before use: a block needs no zeroing.
      FBlocks.push_back(std::make_unique_for_overwrite<TSlot[]>(FBlockSize));
      FUsedInBlock = 0;
    }
    return &FBlocks.back()[FUsedInBlock++];
  }

  void FreeSlot(TSlot* slot) noexcept {
    slot->NextFree = FFree;
    FFree = slot;
  }

  std::vector<std::unique_ptr<TSlot[]>> FBlocks;
  std::size_t FBlockSize = 0;
  std::size_t FUsedInBlock = 0;
  TSlot* FFree = nullptr;
};

} // namespace wv
