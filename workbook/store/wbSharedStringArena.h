#pragma once
// The memory of a string table's entries. Entries are placed one after another in blocks
// that begin on a huge-page boundary (the large ones are huge pages where the system has
// them) instead of one heap allocation each: an entry costs its own bytes and no allocator's
// header or rounding, and a large table is touched for the first time cheaply. A block
// counts the entries in it, plus one while its table still places entries there, and is
// freed when the count drops to 0, so entries still referenced outlive their table and keep
// their block. An entry finds its block from its own address.

#include <cstddef>

namespace wv {

class TwbSharedStringArena {
public:
  // What an entry may need of its address.
  static constexpr std::size_t EntryAlignment = alignof(void*);

  TwbSharedStringArena() = default;
  TwbSharedStringArena(const TwbSharedStringArena&) = delete;
  TwbSharedStringArena& operator=(const TwbSharedStringArena&) = delete;
  ~TwbSharedStringArena();

  // Room for an entry of `bytes`, aligned to EntryAlignment.
  void* Allocate(std::size_t bytes);
  // Gives back the room of an entry that Allocate gave.
  static void Free(void* entry) noexcept;

private:
  struct TBlock;
  static TBlock* NewBlock(std::size_t bytes);
  static void Leave(TBlock* block) noexcept;

  TBlock* FCurrent = nullptr;
  std::size_t FLastBlockBytes = 0;
};

} // namespace wv
