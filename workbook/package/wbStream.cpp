#include "wbStream.h"

#include "wbErrors.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace wv {

std::size_t TwbMemoryStream::Read(void* buffer, std::size_t count) noexcept {
  const std::string_view rest = Remaining();
  const std::size_t n = count < rest.size() ? count : rest.size();
  if (n > 0)
    std::memcpy(buffer, rest.data(), n);
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

void TwbMemoryStream::ReadBuffer(void* buffer, std::size_t count) {
  if (Read(buffer, count) != count)
    throw EwbStreamReadError();
}

void TwbMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0)
    return;
  if (FPosition < 0)
    throw EwbException("Stream write error");
  const auto position = static_cast<std::size_t>(FPosition);
  if (position == FBytes.size()) {
    FBytes.append(static_cast<const char*>(buffer), count);
  } else {
    if (position + count > FBytes.size())
      FBytes.resize(position + count);
    std::memcpy(FBytes.data() + position, buffer, count);
  }
  FPosition += static_cast<std::int64_t>(count);
}

namespace {

// Extracted parts run to tens of megabytes and are written once from start to end. With
// small pages the first touch of every 4 KiB costs a page fault, which for such a buffer
// takes longer than inflating into it; huge pages cut the faults by a factor of 512.
void AdviseLargeBuffer([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::size_t LargeBuffer = std::size_t{4} << 20;
  if (size < LargeBuffer)
    return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
  if (end > begin)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

} // namespace

void TwbMemoryStream::SetCapacity(std::size_t capacity) {
  if (capacity <= FBytes.capacity())
    return;
  FBytes.reserve(capacity);
  AdviseLargeBuffer(FBytes.data(), FBytes.capacity());
}

char* TwbMemoryStream::BeginWrite(std::size_t count) {
  if (FPosition < 0)
    throw EwbException("Stream write error");
  const auto position = static_cast<std::size_t>(FPosition);
  FSizeBeforeWrite = FBytes.size();
  if (position + count > FBytes.size())
    FBytes.resize(position + count);
  return FBytes.data() + position;
}

void TwbMemoryStream::EndWrite(std::size_t written) noexcept {
  const std::size_t end = static_cast<std::size_t>(FPosition) + written;
  FBytes.resize(end > FSizeBeforeWrite ? end : FSizeBeforeWrite);
  FPosition += static_cast<std::int64_t>(written);
}

void TwbMemoryStream::Clear() noexcept {
  FBytes.clear();
  FPosition = 0;
}

std::string_view TwbMemoryStream::Remaining() const noexcept {
  if (FPosition < 0 || FPosition >= Size())
    return {};
  return std::string_view(FBytes).substr(static_cast<std::size_t>(FPosition));
}

} // namespace wv
