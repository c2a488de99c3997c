#pragma once
// The byte stream the package layer works over: a growable in-memory buffer with a position,
// as the whole workbook file and every extracted part are held in memory. Reads past the end
// return fewer bytes (ReadBuffer raises instead); writes at the position overwrite and extend.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

class TwbMemoryStream {
public:
  TwbMemoryStream() = default;
  explicit TwbMemoryStream(std::string bytes) : FBytes(std::move(bytes)) {}

  std::int64_t Size() const noexcept { return static_cast<std::int64_t>(FBytes.size()); }
  std::int64_t Position() const noexcept { return FPosition; }
  // Any position is accepted; reading from outside the data yields nothing.
  void SetPosition(std::int64_t position) noexcept { FPosition = position; }
  void Seek(std::int64_t offset) noexcept { FPosition += offset; }

  // Copies up to count bytes from the position and moves past them; returns how many.
  std::size_t Read(void* buffer, std::size_t count) noexcept;
  // Reads exactly count bytes or raises EwbStreamReadError.
  void ReadBuffer(void* buffer, std::size_t count);
  // Writes count bytes at the position (a position past the end pads with zero bytes).
  void Write(const void* buffer, std::size_t count);

  // Writing in place, for producers that fill memory themselves (an inflater): BeginWrite
  // makes room for count bytes at the position and returns where they go; EndWrite keeps
  // the first written of them (bytes past the old end that were not written are dropped)
  // and moves past them. Nothing else may touch the stream in between.
  char* BeginWrite(std::size_t count);
  void EndWrite(std::size_t written) noexcept;

  std::size_t Capacity() const noexcept { return FBytes.capacity(); }
  void SetCapacity(std::size_t capacity);
  void Clear() noexcept;

  // The whole content, and the part from the position to the end (empty when past it).
  std::string_view Bytes() const noexcept { return FBytes; }
  std::string_view Remaining() const noexcept;

private:
  std::string FBytes;
  std::int64_t FPosition = 0;
  std::size_t FSizeBeforeWrite = 0; // the size BeginWrite found
};

} // namespace wv
