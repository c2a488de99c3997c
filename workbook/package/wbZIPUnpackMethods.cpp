#include "wbZIPUnpackMethods.h"

#include "wbExceptions.h"

#include <algorithm>
#include <memory>
#include <zlib.h>

namespace wv {

void TwbZIPUnpackTarget::Account(const unsigned char* data, std::size_t count) {
  if (static_cast<std::int64_t>(count) > FLimit - FWritten)
    throw EwbPackedStreamReader();
  FWritten += static_cast<std::int64_t>(count);
  if (FComputeCRC)
    FCRC = static_cast<std::uint32_t>(crc32_z(FCRC, data, count));
}

void TwbZIPUnpackTarget::Write(const unsigned char* data, std::size_t count) {
  Account(data, count);
  FStream.Write(data, count);
}

TwbZIPUnpackTarget::~TwbZIPUnpackTarget() {
  if (FRoom != nullptr)
    FStream.EndWrite(0);
}

std::span<unsigned char> TwbZIPUnpackTarget::Room(std::size_t count) {
  const std::int64_t left = FLimit - FWritten;
  if (left <= 0) {
    FInSpare = true;
    return {&FSpare, 1};
  }
  FInSpare = false;
  const std::size_t size = std::min<std::size_t>(count, static_cast<std::uint64_t>(left));
  FRoom = reinterpret_cast<unsigned char*>(FStream.BeginWrite(size));
  return {FRoom, size};
}

void TwbZIPUnpackTarget::Commit(std::size_t count) {
  if (FInSpare) {
    Account(&FSpare, count);
    return;
  }
  unsigned char* const room = FRoom;
  FRoom = nullptr;
  FStream.EndWrite(count);
  Account(room, count);
}

namespace {

constexpr std::size_t CopyPiece = 1 << 20;
constexpr std::size_t InflatePiece = 32 * 1024;
constexpr std::size_t OutputPiece = 256 * 1024;

void UnpackStored(TwbMemoryStream& source, std::int64_t packedSize, TwbZIPUnpackTarget& target) {
  if (packedSize <= 0)
    return;
  const std::size_t pieceSize = std::min<std::size_t>(CopyPiece, packedSize);
  const auto piece = std::make_unique<unsigned char[]>(pieceSize);
  for (std::int64_t left = packedSize; left > 0;) {
    const std::size_t n = std::min<std::size_t>(pieceSize, left);
    source.ReadBuffer(piece.get(), n);
    target.Write(piece.get(), n);
    left -= static_cast<std::int64_t>(n);
  }
}

// Owns a raw-deflate zlib stream. Raw mode gives the same output as a zlib-wrapped stream
// primed with a header, and a deflate stream cut short is not itself an error: the CRC-32
// check catches it.
class TwbInflater {
public:
  TwbInflater() {
    if (inflateInit2(&FStream, -MAX_WBITS) != Z_OK)
      throw EwbPackedStreamReader();
  }
  ~TwbInflater() { inflateEnd(&FStream); }
  TwbInflater(const TwbInflater&) = delete;
  TwbInflater& operator=(const TwbInflater&) = delete;
  z_stream* operator->() noexcept { return &FStream; }
  z_stream* get() noexcept { return &FStream; }

private:
  z_stream FStream{};
};

void UnpackDeflated(TwbMemoryStream& source, std::int64_t packedSize, TwbZIPUnpackTarget& target) {
  if (packedSize <= 0)
    return;
  TwbInflater inflater;
  unsigned char input[InflatePiece];
  // The output goes straight into the target, a room at a time that is handed back when
  // full: no copy of the bytes, and with rooms well above the window size zlib keeps only
  // the last 32 KiB of each call for back-references.
  std::span<unsigned char> room;
  for (std::int64_t left = packedSize; left > 0;) {
    const std::size_t n = std::min<std::size_t>(InflatePiece, left);
    source.ReadBuffer(input, n);
    left -= static_cast<std::int64_t>(n);
    inflater->next_in = input;
    inflater->avail_in = static_cast<uInt>(n);
    do {
      if (inflater->avail_out == 0) {
        if (!room.empty())
          target.Commit(room.size());
        room = target.Room(OutputPiece);
        inflater->next_out = room.data();
        inflater->avail_out = static_cast<uInt>(room.size());
      }
      const int result = inflate(inflater.get(), Z_NO_FLUSH);
      if (result < 0 && result != Z_BUF_ERROR)
        throw EwbPackedStreamReader();
      // Whatever follows the final block belongs to no entry's data.
      if (result == Z_STREAM_END) {
        target.Commit(room.size() - inflater->avail_out);
        return;
      }
      if (result == Z_BUF_ERROR)
        break;
    } while (inflater->avail_out == 0 || inflater->avail_in > 0);
  }
  target.Commit(room.size() - inflater->avail_out);
}

} // namespace

TwbZIPStreamReaderUnpackMethod FindZIPUnpackMethod(std::uint16_t method) noexcept {
  switch (method) {
  case 0:
    return UnpackStored;
  case 8:
    return UnpackDeflated;
  default:
    return nullptr;
  }
}

} // namespace wv
