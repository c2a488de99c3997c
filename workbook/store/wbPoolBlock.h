#pragma once
// The memory of one block of an item pool. A full-size block is one huge page (2 MiB) where
// the system has them: the first touch of a fresh block then costs one page fault instead of
// 512, and the cells in it share one address translation entry. Elsewhere, and for the small
// first blocks of a pool, it is plain heap memory.

#include <cstddef>

namespace wv {

// `bytes` of heap memory starting on a huge-page boundary, marked for huge pages when it is
// at least one; freed with FreeHugePageAligned.
std::byte* AllocateHugePageAligned(std::size_t bytes);
void FreeHugePageAligned(std::byte* data) noexcept;

class TwbPoolBlock {
public:
  static constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

  // `bytes` at most HugePageBytes.
  explicit TwbPoolBlock(std::size_t bytes);
  TwbPoolBlock(TwbPoolBlock&& other) noexcept;
  TwbPoolBlock& operator=(TwbPoolBlock&&) = delete;
  ~TwbPoolBlock();

  std::byte* Data() const noexcept { return FData; }

private:
  std::byte* FData;
  std::size_t FBytes;
};

} // namespace wv
