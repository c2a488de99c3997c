#include "wbSharedStringArena.h"

#include "wbPoolBlock.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace wv {

namespace {

constexpr std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

// Blocks grow from a small one, so a table of a few texts takes little, to a huge page each.
constexpr std::size_t FirstBlockBytes = 16 << 10;
constexpr std::size_t LastBlockBytes = TwbPoolBlock::HugePageBytes;
// A larger entry has a block of its own: a shared block would waste its rest. Every block
// begins on a huge-page boundary, which may cost up to a huge page of address room; an entry
// alone in its block is at least half of one, so that room stays within a few times its text.
constexpr std::size_t LargeEntryBytes = LastBlockBytes / 2;

} // namespace

// The head of a block; its entries follow. Every block begins on a huge-page boundary and
// every entry begins within the first huge page of its block, so an entry's address rounded
// down to that boundary is its block.
struct TwbSharedStringArena::TBlock {
  std::size_t Count; // entries in the block, plus one while the arena places entries here
  std::size_t Used;  // bytes from the block's start
  std::size_t Size;
};

TwbSharedStringArena::~TwbSharedStringArena() {
  if (FCurrent)
    Leave(FCurrent);
}

TwbSharedStringArena::TBlock* TwbSharedStringArena::NewBlock(std::size_t bytes) {
  static_assert(sizeof(TBlock) % EntryAlignment == 0, "entries follow the head aligned");
  return ::new (AllocateHugePageAligned(bytes)) TBlock{1, sizeof(TBlock), bytes};
}

void TwbSharedStringArena::Leave(TBlock* block) noexcept {
  if (--block->Count == 0)
    FreeHugePageAligned(reinterpret_cast<std::byte*>(block));
}

void* TwbSharedStringArena::Allocate(std::size_t bytes) {
  bytes = RoundUp(bytes, EntryAlignment);
  if (bytes > LargeEntryBytes) {
    // Counted once, for the entry alone.
    return NewBlock(sizeof(TBlock) + bytes) + 1;
  }
  if (FCurrent == nullptr || FCurrent->Size - FCurrent->Used < bytes) {
    // At least the entry's own room, whatever the block's turn in the growth.
    const std::size_t size = std::clamp(std::max(FLastBlockBytes * 4, sizeof(TBlock) + bytes),
                                        FirstBlockBytes, LastBlockBytes);
    TBlock* block = NewBlock(size);
    if (FCurrent)
      Leave(FCurrent);
    FCurrent = block;
    FLastBlockBytes = size;
  }
  void* entry = reinterpret_cast<std::byte*>(FCurrent) + FCurrent->Used;
  FCurrent->Used += bytes;
  ++FCurrent->Count;
  return entry;
}

void TwbSharedStringArena::Free(void* entry) noexcept {
  const auto address = reinterpret_cast<std::uintptr_t>(entry);
  Leave(reinterpret_cast<TBlock*>(address & ~(std::uintptr_t{LastBlockBytes} - 1)));
}

} // namespace wv
