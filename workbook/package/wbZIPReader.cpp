#include "wbZIPReader.h"

#include "wbErrors.h"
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

// Where the messages about the archive as a whole say the damage is.
constexpr std::string_view DirectoryPart = "cuprinsul arhivei";
constexpr std::string_view CutShortCause = "fisierul se termina inainte de sfarsitul arhivei";
constexpr std::uint16_t DataDescriptorFlag = 0x0008;

std::uint32_t U32At(std::string_view bytes, std::size_t at) noexcept {
  return TwbLittleEndianCursor(reinterpret_cast<const unsigned char*>(bytes.data()) + at).U32();
}

std::uint16_t U16At(std::string_view bytes, std::size_t at) noexcept {
  return TwbLittleEndianCursor(reinterpret_cast<const unsigned char*>(bytes.data()) + at).U16();
}

// Where an archive without its directory ends, found by walking the local headers from the
// start: the entry in whose data it ends, the header after the last whole entry, or else the
// directory itself. An entry whose sizes follow its data is passed by finding the next local
// header, so each byte is looked at about once.
std::string CutPlace(std::string_view bytes) {
  constexpr std::string_view LocalSignature("PK\x03\x04", 4);
  constexpr std::string_view DirectorySignature("PK\x01\x02", 4);
  constexpr std::uint32_t DescriptorSignature = 0x08074B50;
  std::string lastWhole;
  const auto afterLastWhole = [&lastWhole] {
    return lastWhole.empty() ? std::string("prima parte a arhivei") : "partea de dupa " + lastWhole;
  };
  std::size_t at = 0;
  while (at + 4 <= bytes.size() && U32At(bytes, at) == TwbZIPFileEntry::Signature) {
    if (at + TwbZIPFileEntry::HeaderSize > bytes.size())
      return afterLastWhole();
    const bool descriptor = (U16At(bytes, at + 6) & DataDescriptorFlag) != 0;
    const std::size_t packed = U32At(bytes, at + 18);
    const std::size_t nameLength = U16At(bytes, at + 26);
    const std::size_t data = at + TwbZIPFileEntry::HeaderSize + nameLength + U16At(bytes, at + 28);
    if (data > bytes.size())
      return afterLastWhole();
    std::string name =
        DecodeZIPEntryName(bytes.substr(at + TwbZIPFileEntry::HeaderSize, nameLength));
    if (descriptor && packed == 0) {
      at = bytes.find(LocalSignature, data);
      if (at == std::string_view::npos)
        return bytes.find(DirectorySignature, data) == std::string_view::npos
                   ? name
                   : std::string(DirectoryPart);
    } else {
      if (data + packed > bytes.size())
        return name;
      at = data + packed;
      // A descriptor holds the CRC and both sizes, after a signature that is optional.
      if (descriptor)
        at += at + 4 <= bytes.size() && U32At(bytes, at) == DescriptorSignature ? 16 : 12;
    }
    lastWhole = std::move(name);
  }
  return std::string(DirectoryPart);
}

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

void TwbZIPEntryFields::Decode(const unsigned char* bytes) noexcept {
  TwbLittleEndianCursor cursor(bytes);
  VersionToExtract = cursor.U16();
  Flag = cursor.U16();
  Method = cursor.U16();
  DateTime = cursor.U32();
  CRC32 = cursor.U32();
  PackedSize = cursor.I32();
  OriginalSize = cursor.I32();
  NameLength = cursor.U16();
  ExtraLength = cursor.U16();
}

void TwbZIPFileEntry::LoadFromStream(TwbMemoryStream& stream, std::int32_t offset) {
  std::array<unsigned char, HeaderSize> header;
  stream.SetPosition(offset);
  stream.ReadBuffer(header.data(), header.size());
  Sign = TwbLittleEndianCursor(header.data()).U32();
  Decode(header.data() + 4);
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
    throw EwbDamagedPackage(DirectoryPart, "o inregistrare a cuprinsului nu este valida");
  Version = cursor.U16();
  Decode(header.data() + 6);
  cursor = TwbLittleEndianCursor(header.data() + 6 + TwbZIPEntryFields::Size);
  CommentLength = cursor.U16();
  DiskStart = cursor.U16();
  IntAttributes = cursor.U16();
  ExtAttributes = cursor.U32();
  RelativeOffset = cursor.I32();
  std::string name(NameLength, '\0');
  stream.ReadBuffer(name.data(), name.size());
  Name = DecodeZIPEntryName(name);
  stream.Seek(ExtraLength + CommentLength);
}

TwbZIPReader::TwbZIPReader(TwbMemoryStream& stream) : FStream(stream) {
  ReadFiles();
}

TwbZIPReader::TwbZIPReader(std::unique_ptr<TwbMemoryStream> stream)
    : FOwnedStream(std::move(stream)), FStream(*FOwnedStream) {
  ReadFiles();
}

void TwbZIPReader::ReadFiles() {
  // An archive starts with a local header; anything else (a self-extracting stub, another
  // format) is a stream without entries. One without its end record, or too short to hold
  // one after its first header, was cut short.
  const std::string_view bytes = FStream.Bytes();
  if (bytes.size() < 4 || U32At(bytes, 0) != TwbZIPFileEntry::Signature)
    return;
  const std::int64_t endRecord =
      bytes.size() < TwbZIPCentralDirEntry::HeaderSize ? -1 : FindEndRecord(FStream);
  if (endRecord < 0)
    throw EwbDamagedPackage(CutPlace(bytes), CutShortCause);
  std::array<unsigned char, EndRecordSize> end;
  FStream.SetPosition(endRecord);
  FStream.ReadBuffer(end.data(), end.size());
  const auto entryCount = static_cast<std::uint16_t>(end[10] | end[11] << 8);
  const std::int32_t directoryOffset = TwbLittleEndianCursor(end.data() + 16).I32();

  // The count is a claim: reserve only what the bytes of the archive could hold.
  const std::size_t fitting = bytes.size() / TwbZIPCentralDirEntry::HeaderSize;
  std::vector<TwbZIPCentralDirEntry> directory;
  directory.reserve(std::min<std::size_t>(entryCount, fitting));
  FStream.SetPosition(directoryOffset);
  try {
    for (std::uint16_t i = 0; i < entryCount; ++i)
      directory.emplace_back().LoadFromStream(FStream);
  } catch (const EwbStreamReadError&) {
    throw EwbDamagedPackage(DirectoryPart, "cuprinsul depaseste sfarsitul fisierului");
  }

  // Each claim is checked against the archive itself before it costs anything: no local
  // header serves two records, the names read stay within the archive's size, and every
  // entry's packed data lies inside the archive.
  std::vector<std::int32_t> offsets;
  offsets.reserve(directory.size());
  for (const TwbZIPCentralDirEntry& central : directory)
    offsets.push_back(central.RelativeOffset);
  std::sort(offsets.begin(), offsets.end());
  if (std::adjacent_find(offsets.begin(), offsets.end()) != offsets.end())
    throw EwbDamagedPackage(DirectoryPart, "doua inregistrari indica aceeasi intrare");
  const std::int64_t archiveSize = FStream.Size();
  std::int64_t nameBytes = 0;

  FFiles.reserve(directory.size());
  for (const TwbZIPCentralDirEntry& central : directory) {
    TwbZIPFileEntry entry;
    try {
      entry.LoadFromStream(FStream, central.RelativeOffset);
    } catch (const EwbStreamReadError&) {
      throw EwbDamagedPackage(central.Name, "antetul intrarii depaseste sfarsitul fisierului");
    }
    entry.IsDirectory = (central.ExtAttributes & 0x10) != 0;
    // Entries followed by a data descriptor leave their local sizes at 0.
    if (entry.OriginalSize == 0)
      entry.OriginalSize = central.OriginalSize;
    if (entry.PackedSize == 0)
      entry.PackedSize = central.PackedSize;
    if (entry.Sign != TwbZIPFileEntry::Signature || entry.OriginalSize != central.OriginalSize ||
        entry.PackedSize != central.PackedSize)
      throw EwbDamagedPackage(central.Name, "antetul intrarii nu corespunde cuprinsului");
    nameBytes += entry.NameLength;
    if (nameBytes > archiveSize)
      throw EwbDamagedPackage(DirectoryPart, "numele intrarilor depasesc marimea fisierului");
    if (entry.PackedSize < 0 || entry.OriginalSize < 0 ||
        entry.DataOffset() + entry.PackedSize > archiveSize)
      throw EwbDamagedPackage(central.Name, "datele intrarii depasesc sfarsitul fisierului");
    FFiles.push_back(std::move(entry));
  }
}

const TwbZIPFileEntry* TwbZIPReader::Find(const std::string& fileName) const {
  const std::string name = NormalizeZIPLookupName(fileName);
  for (const TwbZIPFileEntry& entry : FFiles)
    if (SameZIPEntryName(entry.Name, name))
      return &entry;
  return nullptr;
}

bool TwbZIPReader::Extract(const std::string& fileName, TwbMemoryStream& target) {
  const TwbZIPFileEntry* entry = Find(fileName);
  if (entry == nullptr)
    return false;
  Extract(*entry, target);
  return true;
}

std::unique_ptr<TwbZIPEntrySource> TwbZIPReader::Open(const TwbZIPFileEntry& entry) const {
  return std::make_unique<TwbZIPEntrySource>(
      FStream.Bytes().substr(static_cast<std::size_t>(entry.DataOffset()),
                             static_cast<std::size_t>(entry.PackedSize)),
      entry.Method, entry.OriginalSize, entry.CRC32, entry.Name);
}

void TwbZIPReader::Extract(const TwbZIPFileEntry& entry, TwbMemoryStream& target) {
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
