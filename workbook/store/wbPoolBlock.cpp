#include "wbPoolBlock.h"

#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace wv {

namespace {

// A huge page must start on a boundary of its own size.
constexpr std::align_val_t HugePageAlignment{TwbPoolBlock::HugePageBytes};

} // namespace

std::byte* AllocateHugePageAligned(std::size_t bytes) {
  // Heap memory, not pages mapped here: the sanitizers' leak checker looks for references
  // (a formula a cell owns) only in the heap, and a pool's block stays an ordinary allocation
  // on every system.
  auto* data = static_cast<std::byte*>(::operator new(bytes, HugePageAlignment));
#if defined(MADV_HUGEPAGE)
  // Only a hint: where huge pages are off or used up, the block gets ordinary pages.
  if (bytes >= TwbPoolBlock::HugePageBytes)
    ::madvise(data, bytes, MADV_HUGEPAGE);
#endif
  return data;
}

void FreeHugePageAligned(std::byte* data) noexcept {
  ::operator delete(data, HugePageAlignment);
}

TwbPoolBlock::TwbPoolBlock(std::size_t bytes)
    : FData(bytes < HugePageBytes ? static_cast<std::byte*>(::operator new(bytes))
                                  : AllocateHugePageAligned(bytes)),
      FBytes(bytes) {}

TwbPoolBlock::TwbPoolBlock(TwbPoolBlock&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FBytes(other.FBytes) {}

TwbPoolBlock::~TwbPoolBlock() {
  if (!FData)
    return;
  if (FBytes < HugePageBytes)
    ::operator delete(FData);
  else
    FreeHugePageAligned(FData);
}

} // namespace wv
