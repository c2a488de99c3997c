#include "wbZIPEntrySource.h"

#include "wbErrors.h"
#include "wbZIPNames.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <zlib.h>

namespace wv {

// Owns a raw-deflate zlib stream over all of the entry's packed bytes. Raw mode gives the
// same output as a zlib-wrapped stream primed with a header, and a deflate stream cut short
// is not itself an error: the CRC-32 check catches it.
class TwbZIPEntrySource::TwbInflater {
public:
  explicit TwbInflater(std::string_view packed) {
    // With these arguments zlib fails to start only for want of memory.
    if (inflateInit2(&FStream, -MAX_WBITS) != Z_OK)
      throw std::bad_alloc();
    // The opening of the archive keeps every entry's packed size within 31 bits.
    FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    FStream.avail_in = static_cast<uInt>(packed.size());
  }
  ~TwbInflater() { inflateEnd(&FStream); }
  TwbInflater(const TwbInflater&) = delete;
  TwbInflater& operator=(const TwbInflater&) = delete;
  z_stream& Stream() noexcept { return FStream; }
  std::size_t Consumed() const noexcept { return FStream.total_in; }

private:
  z_stream FStream{};
};

TwbZIPEntrySource::TwbZIPEntrySource(std::string_view packed, std::uint16_t method,
                                     std::int64_t declaredSize, std::uint32_t crc, std::string name)
    : FPacked(packed), FLeft(declaredSize), FExpectedCRC(crc), FName(std::move(name)) {
  if (method == 8)
    FInflater = std::make_unique<TwbInflater>(packed);
  else if (method != 0)
    throw EwbZIPUnsupportedCompressionMethod(DecodeZIPEntryName(FName), method);
}

TwbZIPEntrySource::~TwbZIPEntrySource() = default;

std::size_t TwbZIPEntrySource::Read(char* buffer, std::size_t count) {
  if (FEnded)
    return 0;
  bool ended = false;
  std::size_t produced = 0;
  // Damage found once ends the data: a later read (to the end, for the check) adds nothing.
  try {
    produced = Unpack(buffer, count, ended);
  } catch (...) {
    FEnded = true;
    throw;
  }
  if (ended) {
    FEnded = true;
    Finish();
  }
  return produced;
}

std::size_t TwbZIPEntrySource::Unpack(char* buffer, std::size_t count, bool& ended) {
  if (!FInflater) {
    const std::size_t n = std::min(count, FPacked.size() - FPackedRead);
    std::memcpy(buffer, FPacked.data() + FPackedRead, n);
    Account(buffer, n);
    FPackedRead += n;
    ended = FPackedRead == FPacked.size();
    return n;
  }
  // Once the declared size is reached the output goes to one spare byte: a stream with more
  // to give shows it there, and Account refuses it.
  char spare;
  const bool full = FLeft <= 0;
  char* const out = full ? &spare : buffer;
  const std::size_t room =
      full ? 1 : std::min<std::uint64_t>({count, static_cast<std::uint64_t>(FLeft), UINT_MAX});
  z_stream& stream = FInflater->Stream();
  stream.next_out = reinterpret_cast<Bytef*>(out);
  stream.avail_out = static_cast<uInt>(room);
  const int result = inflate(&stream, Z_NO_FLUSH);
  if (result < 0 && result != Z_BUF_ERROR)
    Damaged(stream.msg != nullptr ? std::string("datele comprimate nu pot fi citite: ") + stream.msg
                                  : std::string("datele comprimate nu pot fi citite"));
  const std::size_t produced = room - stream.avail_out;
  Account(out, produced);
  // With output room left, inflate returns only at the final block (whatever follows it
  // belongs to no entry's data) or with its input used up.
  ended = result == Z_STREAM_END || produced < room;
  return produced;
}

void TwbZIPEntrySource::Account(const char* data, std::size_t count) {
  if (static_cast<std::int64_t>(count) > FLeft)
    Damaged("datele despachetate depasesc marimea declarata");
  FLeft -= static_cast<std::int64_t>(count);
  if (FExpectedCRC != 0)
    FCRC = static_cast<std::uint32_t>(crc32_z(FCRC, reinterpret_cast<const Bytef*>(data), count));
}

void TwbZIPEntrySource::Finish() {
  if (FExpectedCRC != 0 && FCRC != FExpectedCRC)
    Damaged("suma de control nu corespunde");
}

void TwbZIPEntrySource::Damaged(std::string_view cause) const {
  throw EwbDamagedPackage(DecodeZIPEntryName(FName), cause);
}

int TwbZIPEntrySource::Progress() const noexcept {
  if (FEnded || FPacked.empty())
    return 100;
  const std::size_t consumed = FInflater ? FInflater->Consumed() : FPackedRead;
  return static_cast<int>(consumed * 100 / FPacked.size());
}

} // namespace wv
