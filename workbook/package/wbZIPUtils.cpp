#include "wbZIPUtils.h"

#include "wbExceptions.h"
#include "wbZIPNames.h"

#include <algorithm>
#include <array>

namespace wv {

namespace {

constexpr std::uint32_t EndRecordSignature = 0x06054B50;
constexpr std::size_t EndRecordSize = 22;
// Deflate reaches ratios near 1000:1 only on degenerate data; workbook parts stay far below
// this. Beyond it the declared size is not trusted for the reservation, only as a bound.
constexpr std::int64_t MaxReserveRatio = 64;
constexpr std::int64_t ExtractPiece = 256 * 1024;

// Decodes the little-endian fields of a fixed-size record in order.
class TwbLittleEndianCursor {
public:
  explicit TwbLittleEndianCursor(const unsigned char* data) : FData(data) {}
  std::uint16_t U16() noexcept {
    const auto value = static_cast<std::uint16_t>(FData[0] | FData[1] << 8);
    FData += 2;
    return value;
  }
  std::uint32_t U32() noexcept {
    const std::uint32_t value =
        static_cast<std::uint32_t>(FData[0]) | static_cast<std::uint32_t>(FData[1]) << 8 |
        static_cast<std::uint32_t>(FData[2]) << 16 | static_cast<std::uint32_t>(FData[3]) << 24;
    FData += 4;
    return value;
  }
  std::int32_t I32() noexcept { return static_cast<std::int32_t>(U32()); }

private:
  const unsigned char* FData;
};

// The offset of the end-of-central-directory record nearest the end of the archive, trying
// every offset from size - 22 down to 0; -1 when there is none.
std::int64_t FindEndRecord(const TwbMemoryStream& stream) {
  const std::string_view bytes = stream.Bytes();
  if (bytes.size() < EndRecordSize)
    return -1;
  for (std::size_t candidate = bytes.size() - EndRecordSize + 1; candidate-- > 0;) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + candidate;
    if (p[0] == 0x50 && TwbLittleEndianCursor(p).U32() == EndRecordSignature)
      return static_cast<std::int64_t>(candidate);
  }
  return -1;
}

} // namespace

void TwbZIPFileEntry::LoadFromStream(TwbMemoryStream& stream, std::int32_t offset) {
  std::array<unsigned char, HeaderSize> header;
  stream.SetPosition(offset);
  stream.ReadBuffer(header.data(), header.size());
  TwbLittleEndianCursor cursor(header.data());
  Sign = cursor.U32();
  VersionToExtract = cursor.U16();
  Flag = cursor.U16();
  Method = cursor.U16();
  DateTime = cursor.U32();
  CRC32 = cursor.U32();
  PackedSize = cursor.I32();
  OriginalSize = cursor.I32();
  NameLength = cursor.U16();
  ExtraLength = cursor.U16();
  std::string name(NameLength, '\0');
  stream.ReadBuffer(name.data(), name.size());
  RelativeOffset = offset;
  Name = CheckZIPEntryName(std::move(name));
}

std::int64_t TwbZIPFileEntry::DataOffset() const noexcept {
  return static_cast<std::int64_t>(RelativeOffset) + HeaderSize + NameLength + ExtraLength;
}

void TwbZIPCentralDirEntry::LoadFromStream(TwbMemoryStream& stream) {
  std::array<unsigned char, HeaderSize> header;
  stream.ReadBuffer(header.data(), header.size());
  TwbLittleEndianCursor cursor(header.data());
  Sign = cursor.U32();
  if (Sign != Signature)
    throw EwbPackedStreamReader();
  Version = cursor.U16();
  VersionToExtract = cursor.U16();
  Flag = cursor.U16();
  Method = cursor.U16();
  DateTime = cursor.U32();
  CRC32 = cursor.U32();
  PackedSize = cursor.I32();
  OriginalSize = cursor.I32();
  NameLength = cursor.U16();
  ExtraLength = cursor.U16();
  CommentLength = cursor.U16();
  DiskStart = cursor.U16();
  IntAttributes = cursor.U16();
  ExtAttributes = cursor.U32();
  RelativeOffset = cursor.I32();
  stream.Seek(NameLength + ExtraLength + CommentLength);
}

TwbZIPStreamReader::TwbZIPStreamReader(TwbMemoryStream& stream) : FStream(stream) {
  ReadFiles();
}

TwbZIPStreamReader::TwbZIPStreamReader(std::unique_ptr<TwbMemoryStream> stream)
    : FOwnedStream(std::move(stream)), FStream(*FOwnedStream) {
  ReadFiles();
}

void TwbZIPStreamReader::ReadFiles() {
  // An archive starts with a local header; anything else (a self-extracting stub, another
  // format) is a stream without entries.
  std::array<unsigned char, TwbZIPCentralDirEntry::HeaderSize> start;
  FStream.SetPosition(0);
  FStream.ReadBuffer(start.data(), start.size());
  if (TwbLittleEndianCursor(start.data()).U32() != TwbZIPFileEntry::Signature)
    return;

  const std::int64_t endRecord = FindEndRecord(FStream);
  if (endRecord < 0)
    throw EwbPackedStreamReader();
  std::array<unsigned char, EndRecordSize> end;
  FStream.SetPosition(endRecord);
  FStream.ReadBuffer(end.data(), end.size());
  const auto entryCount = static_cast<std::uint16_t>(end[10] | end[11] << 8);
  const std::int32_t directoryOffset = TwbLittleEndianCursor(end.data() + 16).I32();

  // The count is a claim: reserve only what the bytes of the archive could hold.
  const std::size_t fitting = FStream.Bytes().size() / TwbZIPCentralDirEntry::HeaderSize;
  std::vector<TwbZIPCentralDirEntry> directory;
  directory.reserve(std::min<std::size_t>(entryCount, fitting));
  FStream.SetPosition(directoryOffset);
  for (std::uint16_t i = 0; i < entryCount; ++i)
    directory.emplace_back().LoadFromStream(FStream);

  // Each claim is checked against the archive itself before it costs anything: no local
  // header serves two records, the names read stay within the archive's size, and every
  // entry's packed data lies inside the archive.
  std::vector<std::int32_t> offsets;
  offsets.reserve(directory.size());
  for (const TwbZIPCentralDirEntry& central : directory)
    offsets.push_back(central.RelativeOffset);
  std::sort(offsets.begin(), offsets.end());
  if (std::adjacent_find(offsets.begin(), offsets.end()) != offsets.end())
    throw EwbPackedStreamReader();
  const std::int64_t archiveSize = FStream.Size();
  std::int64_t nameBytes = 0;

  FFiles.reserve(directory.size());
  for (const TwbZIPCentralDirEntry& central : directory) {
    TwbZIPFileEntry entry;
    entry.LoadFromStream(FStream, central.RelativeOffset);
    entry.IsDirectory = (central.ExtAttributes & 0x10) != 0;
    // Entries followed by a data descriptor leave their local sizes at 0.
    if (entry.OriginalSize == 0)
      entry.OriginalSize = central.OriginalSize;
    if (entry.PackedSize == 0)
      entry.PackedSize = central.PackedSize;
    if (entry.Sign != TwbZIPFileEntry::Signature || entry.OriginalSize != central.OriginalSize ||
        entry.PackedSize != central.PackedSize)
      throw EwbPackedStreamReader();
    nameBytes += entry.NameLength;
    if (nameBytes > archiveSize || entry.PackedSize < 0 || entry.OriginalSize < 0 ||
        entry.DataOffset() + entry.PackedSize > archiveSize)
      throw EwbPackedStreamReader();
    FFiles.push_back(std::move(entry));
  }
}

const TwbZIPFileEntry* TwbZIPStreamReader::Find(const std::string& fileName) const {
  const std::string name = NormalizeZIPLookupName(fileName);
  for (const TwbZIPFileEntry& entry : FFiles)
    if (SameZIPEntryName(entry.Name, name))
      return &entry;
  return nullptr;
}

bool TwbZIPStreamReader::Extract(const std::string& fileName, TwbMemoryStream& target) {
  const TwbZIPFileEntry* entry = Find(fileName);
  if (entry == nullptr)
    return false;
  Extract(*entry, target);
  return true;
}

std::unique_ptr<TwbZIPEntrySource> TwbZIPStreamReader::Open(const TwbZIPFileEntry& entry) const {
  return std::make_unique<TwbZIPEntrySource>(
      FStream.Bytes().substr(static_cast<std::size_t>(entry.DataOffset()),
                             static_cast<std::size_t>(entry.PackedSize)),
      entry.Method, entry.OriginalSize, entry.CRC32, entry.Name);
}

void TwbZIPStreamReader::Extract(const TwbZIPFileEntry& entry, TwbMemoryStream& target) {
  const std::unique_ptr<TwbZIPEntrySource> source = Open(entry);
  // The declared size is a hint for the reservation: never more than the packed bytes, which
  // the opening found inside the archive, could plausibly inflate to.
  const std::int64_t expected =
      std::min<std::int64_t>(entry.OriginalSize, std::int64_t{entry.PackedSize} * MaxReserveRatio);
  if (expected > 0 && target.Position() >= 0)
    target.SetCapacity(std::max<std::size_t>(
        target.Capacity(), static_cast<std::size_t>(target.Position() + expected)));
  const std::int64_t start = target.Position();
  for (;;) {
    // Pieces never reach past the declared size, so a reservation that holds it is never
    // outgrown; a source with more to give than declared raises on the byte past it.
    const std::int64_t left = entry.OriginalSize - (target.Position() - start);
    if (left <= 0) {
      char spare;
      source->Read(&spare, 1);
      return;
    }
    const std::size_t piece = static_cast<std::size_t>(std::min<std::int64_t>(left, ExtractPiece));
    char* const room = target.BeginWrite(piece);
    std::size_t written = 0;
    try {
      written = source->Read(room, piece);
    } catch (...) {
      target.EndWrite(0);
      throw;
    }
    target.EndWrite(written);
    if (written == 0)
      return;
  }
}

} // namespace wv
