#pragma once
// The two ways an entry's bytes are stored: copied (method 0) and deflated (method 8).

#include "wbStream.h"

#include <cstdint>
#include <span>

namespace wv {

// Where unpacked bytes go: the target stream, with the running CRC-32 and a bound on the
// count. The bound is the entry's declared size, so a crafted entry cannot make the reader
// write more than it announced.
class TwbZIPUnpackTarget {
public:
  TwbZIPUnpackTarget(TwbMemoryStream& stream, std::int64_t limit, bool computeCRC)
      : FStream(stream), FLimit(limit), FComputeCRC(computeCRC) {}
  TwbZIPUnpackTarget(const TwbZIPUnpackTarget&) = delete;
  TwbZIPUnpackTarget& operator=(const TwbZIPUnpackTarget&) = delete;
  // A room left open by a failure keeps none of its bytes.
  ~TwbZIPUnpackTarget();
  void Write(const unsigned char* data, std::size_t count);
  // Room for up to count bytes, to be written in place and then handed to Commit. It never
  // reaches past the declared size: once that is reached the room is one spare byte outside
  // the stream, so that a producer with more to give shows it without a reallocation.
  std::span<unsigned char> Room(std::size_t count);
  void Commit(std::size_t count);
  std::uint32_t CRC() const noexcept { return FCRC; }

private:
  void Account(const unsigned char* data, std::size_t count);

  TwbMemoryStream& FStream;
  std::int64_t FLimit;
  std::int64_t FWritten = 0;
  bool FComputeCRC;
  std::uint32_t FCRC = 0;
  unsigned char* FRoom = nullptr; // the open room in the stream; nullptr when none
  bool FInSpare = false;
  unsigned char FSpare = 0;
};

// Given the number of packed bytes at the source's position, writes the unpacked bytes.
using TwbZIPStreamReaderUnpackMethod = void (*)(TwbMemoryStream& source, std::int64_t packedSize,
                                                TwbZIPUnpackTarget& target);

// The operation for a method number; nullptr for methods other than 0 and 8.
TwbZIPStreamReaderUnpackMethod FindZIPUnpackMethod(std::uint16_t method) noexcept;

} // namespace wv
