#pragma once
// Many small objects of one kind that mostly die together (the cells of a sheet): they
// are placed in blocks, so an object costs its own size and nothing more, and freed slots
// are reused before a new block is taken.

#include "wbPoolBlock.h"

#include <algorithm>
#include <cstddef>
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
  static_assert(alignof(TSlot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  // Blocks grow from a few slots, so a sheet of three cells does not take a large block, to
  // a huge page each, so a large sheet's cells are touched for the first time cheaply.
  static constexpr std::size_t FirstBlockBytes = 16 * sizeof(TSlot);
  static constexpr std::size_t LastBlockBytes = TwbPoolBlock::HugePageBytes;

  TSlot* TakeSlot() {
    if (FFree) {
      return std::exchange(FFree, FFree->NextFree);
    }
    if (FUsedInBlock == FBlockSize) {
      const std::size_t bytes = FBlocks.empty()
                                    ? FirstBlockBytes
                                    : std::min(FBlockSize * sizeof(TSlot) * 2, LastBlockBytes);
      // Slots are written before use: a block needs no zeroing.
      FBlocks.emplace_back(bytes);
      FBlockSize = bytes / sizeof(TSlot);
      FUsedInBlock = 0;
    }
    return reinterpret_cast<TSlot*>(FBlocks.back().Data()) + FUsedInBlock++;
  }

  void FreeSlot(TSlot* slot) noexcept {
    slot->NextFree = FFree;
    FFree = slot;
  }

  std::vector<TwbPoolBlock> FBlocks;
  std::size_t FBlockSize = 0;
  std::size_t FUsedInBlock = 0;
  TSlot* FFree = nullptr;
};

} // namespace wv
