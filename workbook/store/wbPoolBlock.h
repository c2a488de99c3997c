#pragma once
// The memory of one block of an item pool. A full-size block is one huge page (2 MiB) where
// the system has them: the first touch of a fresh block then costs one page fault instead of
// 512, and the cells in it share one address translation entry. Elsewhere, and for the small
// first blocks of a pool, it is plain heap memory.

#include <cstddef>
#include <new>

namespace wv {

inline constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

// `bytes` of heap memory starting on a huge-page boundary, marked for huge pages when it is
// at least one; freed with FreeHugePageAligned.
std::byte* AllocateHugePageAligned(std::size_t bytes);
void FreeHugePageAligned(std::byte* data) noexcept;

// The allocator of large arrays read at random (hash tables): from the size of a huge page
// on, an array is huge-page aligned and marked, so touching it first and reading it at
// random cost few page faults and address translations.
template <class T> struct TwbLargeArrayAllocator {
  using value_type = T;

  TwbLargeArrayAllocator() = default;
  template <class U> TwbLargeArrayAllocator(const TwbLargeArrayAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T))
      throw std::bad_array_new_length();
    const std::size_t bytes = count * sizeof(T);
    void* data = bytes >= HugePageBytes ? static_cast<void*>(AllocateHugePageAligned(bytes))
                                        : ::operator new(bytes);
    return static_cast<T*>(data);
  }
  void deallocate(T* data, std::size_t count) noexcept {
    if (count * sizeof(T) >= HugePageBytes)
      FreeHugePageAligned(reinterpret_cast<std::byte*>(data));
    else
      ::operator delete(data);
  }
  friend bool operator==(const TwbLargeArrayAllocator&, const TwbLargeArrayAllocator&) {
    return true;
  }
};

class TwbPoolBlock {
public:
  static constexpr std::size_t HugePageBytes = wv::HugePageBytes;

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
