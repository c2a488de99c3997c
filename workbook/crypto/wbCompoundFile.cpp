#include "wbCompoundFile.h"

#include "wbByteReader.h"
#include "wbErrors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace wv {

namespace {

constexpr unsigned char Signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t HeaderSize = 512;
constexpr std::size_t HeaderDIFATCount = 109;
constexpr std::size_t DirectoryEntrySize = 128;
constexpr std::size_t MaxNameUnits = 32; // the terminating zero included
constexpr std::size_t MiniSectorShift = 6;
constexpr std::size_t MiniSectorSize = std::size_t{1} << MiniSectorShift;
constexpr std::uint32_t RequiredMiniStreamCutoff = 4096;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t NoStream = 0xFFFFFFFF;
constexpr std::uint64_t WholeChain = std::numeric_limits<std::uint64_t>::max();

[[noreturn]] void Damaged(const std::string& detail) {
  throw EwbOLECryptoContainerError("The compound file is damaged: " + detail);
}

std::string CutShortMessage(const std::string& what) {
  return "The compound file is damaged: " + what + " is cut short";
}

char16_t UpperAscii(char16_t unit) noexcept {
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool SameName(const std::u16string& entryName, std::string_view name) noexcept {
  return entryName.size() == name.size() &&
         std::equal(entryName.begin(), entryName.end(), name.begin(), [](char16_t a, char b) {
           return UpperAscii(a) == UpperAscii(static_cast<unsigned char>(b));
         });
}

TwbCompoundFileEntry ReadEntry(std::string_view bytes, std::uint16_t majorVersion) {
  TwbByteReader reader(bytes, CutShortMessage("a directory entry"));
  const std::string_view name = reader.Bytes(MaxNameUnits * 2);
  const std::size_t nameUnits = std::min<std::size_t>(reader.U16() / 2, MaxNameUnits);
  TwbCompoundFileEntry entry;
  for (std::size_t i = 0; i + 1 < nameUnits; ++i)
    entry.Name.push_back(static_cast<char16_t>(static_cast<unsigned char>(name[2 * i]) |
                                               static_cast<unsigned char>(name[2 * i + 1]) << 8));
  entry.Type = static_cast<std::uint8_t>(reader.Bytes(1)[0]);
  reader.Skip(1); // red-black colour
  entry.LeftSibling = reader.U32();
  entry.RightSibling = reader.U32();
  entry.Child = reader.U32();
  reader.Skip(16 + 4 + 8 + 8); // class id, state bits, creation and modification times
  entry.StartSector = reader.U32();
  entry.Size = reader.U64();
  // Version 3 writers may leave garbage in the high half of the size.
  if (majorVersion == 3)
    entry.Size &= 0xFFFFFFFF;
  return entry;
}

// A chain of units through its allocation table: sectors of the file, or mini sectors of the
// mini stream.
struct TwbChain {
  const std::vector<std::uint32_t>& Table;
  std::string_view Data;   // where the units lie
  std::size_t FirstOffset; // where unit 0 begins in it
  std::size_t UnitSize;
  const char* Unit;  // for messages: "sector", "mini sector"
  const char* Place; // "the file", "the mini stream"
};

// The chain's bytes from the start unit: exactly size bytes, or every unit up to the end of
// the chain when size is WholeChain. Each unit is visited once at most, so no chain loops.
std::string ReadUnits(const TwbChain& chain, std::uint32_t start, std::uint64_t size) {
  const bool whole = size == WholeChain;
  const std::string unit = chain.Unit;
  if (!whole && size > chain.Data.size())
    Damaged("a stream is larger than " + std::string(chain.Place));
  std::string data;
  if (!whole)
    data.reserve(size);
  const std::size_t unitCount =
      chain.Data.size() > chain.FirstOffset
          ? (chain.Data.size() - chain.FirstOffset + chain.UnitSize - 1) / chain.UnitSize
          : 0;
  std::vector<bool> visited(chain.Table.size());
  for (std::uint32_t at = start; whole ? at != EndOfChain : data.size() < size;
       at = chain.Table[at]) {
    if (at == EndOfChain)
      Damaged("a " + unit + " chain ends before its stream does");
    if (at >= chain.Table.size() || at >= unitCount)
      Damaged("a " + unit + " chain leads outside " + chain.Place);
    if (visited[at])
      Damaged("a " + unit + " chain loops");
    visited[at] = true;
    const std::uint64_t wanted =
        whole ? chain.UnitSize : std::min<std::uint64_t>(chain.UnitSize, size - data.size());
    const std::string_view bytes =
        chain.Data.substr(chain.FirstOffset + std::size_t{at} * chain.UnitSize, wanted);
    if (!whole && bytes.size() < wanted)
      Damaged("a stream ends beyond " + std::string(chain.Place));
    data.append(bytes);
  }
  return data;
}

} // namespace

bool TwbCompoundFile::HasSignature(std::string_view bytes) noexcept {
  return bytes.size() >= sizeof(Signature) &&
         std::memcmp(bytes.data(), Signature, sizeof(Signature)) == 0;
}

TwbCompoundFile::TwbCompoundFile(std::string_view bytes) : FBytes(bytes) {
  ReadHeader();
}

void TwbCompoundFile::ReadHeader() {
  if (!HasSignature(FBytes))
    throw EwbOLECryptoContainerError("The file is not a compound file");
  TwbByteReader reader(FBytes.substr(0, HeaderSize), CutShortMessage("the header"));
  reader.Skip(sizeof(Signature) + 16 + 2); // class id, minor version
  FMajorVersion = reader.U16();
  const std::uint16_t byteOrder = reader.U16();
  const std::uint16_t sectorShift = reader.U16();
  const std::uint16_t miniSectorShift = reader.U16();
  reader.Skip(6 + 4); // reserved, directory sector count (not used by version 3)
  const std::uint32_t fatSectorCount = reader.U32();
  const std::uint32_t firstDirectorySector = reader.U32();
  reader.Skip(4); // transaction signature
  FMiniStreamCutoff = reader.U32();
  const std::uint32_t firstMiniFATSector = reader.U32();
  reader.Skip(4); // mini FAT sector count: the chain itself says
  const std::uint32_t firstDIFATSector = reader.U32();
  reader.Skip(4); // DIFAT sector count: the FAT sector count bounds the DIFAT chain
  std::vector<std::uint32_t> headerDIFAT(HeaderDIFATCount);
  for (std::uint32_t& sector : headerDIFAT)
    sector = reader.U32();

  if (byteOrder != 0xFFFE)
    Damaged("the byte order mark is wrong");
  if (FMajorVersion != 3 && FMajorVersion != 4)
    Damaged("version " + std::to_string(FMajorVersion) + " is not known");
  if (sectorShift != (FMajorVersion == 3 ? 9 : 12))
    Damaged("the sector shift " + std::to_string(sectorShift) + " is out of range");
  if (miniSectorShift != MiniSectorShift)
    Damaged("the mini sector shift " + std::to_string(miniSectorShift) + " is out of range");
  if (FMiniStreamCutoff != RequiredMiniStreamCutoff)
    Damaged("the mini stream cutoff is not " + std::to_string(RequiredMiniStreamCutoff));
  FSectorSize = std::size_t{1} << sectorShift;
  // The header fills sector -1; the last sector may be cut short by the writer.
  FSectorCount = FBytes.size() > FSectorSize ? (FBytes.size() - 1) / FSectorSize : 0;

  ReadFAT(fatSectorCount, firstDIFATSector, headerDIFAT);
  ReadDirectory(firstDirectorySector);
  if (firstMiniFATSector != EndOfChain) {
    const std::string table = ReadChain(firstMiniFATSector, WholeChain);
    TwbByteReader miniFAT(table, {});
    FMiniFAT.resize(table.size() / 4);
    for (std::uint32_t& next : FMiniFAT)
      next = miniFAT.U32();
  }
  // Read once: every small stream lies in it.
  FMiniStream = ReadChain(FEntries[0].StartSector, FEntries[0].Size);
}

void TwbCompoundFile::ReadFAT(std::uint32_t fatSectorCount, std::uint32_t firstDIFATSector,
                              const std::vector<std::uint32_t>& headerDIFAT) {
  if (fatSectorCount > FSectorCount)
    Damaged("the allocation table claims more sectors than the file holds");
  std::vector<std::uint32_t> fatSectors(
      headerDIFAT.begin(),
      headerDIFAT.begin() + std::min<std::size_t>(fatSectorCount, headerDIFAT.size()));
  // Every DIFAT sector adds entries until the count is reached, so even a DIFAT chain that
  // loops ends; only where it leads is checked.
  const std::size_t entriesPerDIFATSector = FSectorSize / 4 - 1;
  for (std::uint32_t difat = firstDIFATSector; fatSectors.size() < fatSectorCount;) {
    if (difat >= FSectorCount)
      Damaged("a DIFAT sector lies outside the file");
    const std::string_view bytes = Sector(difat);
    TwbByteReader reader(bytes, CutShortMessage("a DIFAT sector"));
    for (std::size_t i = 0; i < entriesPerDIFATSector && fatSectors.size() < fatSectorCount; ++i)
      fatSectors.push_back(reader.U32());
    if (bytes.size() < FSectorSize)
      break; // the count was reached before the end of a short last sector
    difat = TwbByteReader(bytes.substr(FSectorSize - 4), {}).U32();
  }

  FFAT.reserve(fatSectors.size() * (FSectorSize / 4));
  for (const std::uint32_t sector : fatSectors) {
    if (sector >= FSectorCount)
      Damaged("an allocation table sector lies outside the file");
    TwbByteReader reader(Sector(sector), CutShortMessage("an allocation table sector"));
    for (std::size_t i = 0; i < FSectorSize / 4; ++i)
      FFAT.push_back(reader.U32());
  }
}

void TwbCompoundFile::ReadDirectory(std::uint32_t firstSector) {
  const std::string directory = ReadChain(firstSector, WholeChain);
  FEntries.reserve(directory.size() / DirectoryEntrySize);
  for (std::size_t at = 0; at + DirectoryEntrySize <= directory.size(); at += DirectoryEntrySize)
    FEntries.push_back(ReadEntry(std::string_view(directory).substr(at), FMajorVersion));
  if (FEntries.empty() || FEntries[0].Type != TwbCompoundFileEntry::TypeRoot)
    Damaged("the directory has no root entry");
}

std::string_view TwbCompoundFile::Sector(std::uint32_t sector) const {
  return FBytes.substr((std::size_t{sector} + 1) * FSectorSize, FSectorSize);
}

std::string TwbCompoundFile::ReadChain(std::uint32_t start, std::uint64_t size) const {
  return ReadUnits({FFAT, FBytes, FSectorSize, FSectorSize, "sector", "the file"}, start, size);
}

std::string TwbCompoundFile::ReadMiniChain(std::uint32_t start, std::uint64_t size) const {
  return ReadUnits({FMiniFAT, FMiniStream, 0, MiniSectorSize, "mini sector", "the mini stream"},
                   start, size);
}

const TwbCompoundFileEntry* TwbCompoundFile::FindStream(std::string_view name) const {
  // The root's children form a binary tree through their sibling links; a crafted file can
  // make those links point anywhere, so each entry is visited once at most.
  std::vector<bool> visited(FEntries.size());
  visited[0] = true;
  std::vector<std::uint32_t> pending{FEntries[0].Child};
  while (!pending.empty()) {
    const std::uint32_t id = pending.back();
    pending.pop_back();
    if (id == NoStream)
      continue;
    if (id >= FEntries.size())
      Damaged("a directory entry points outside the directory");
    if (visited[id])
      Damaged("the directory tree loops");
    visited[id] = true;
    const TwbCompoundFileEntry& entry = FEntries[id];
    if (entry.Type == TwbCompoundFileEntry::TypeStream && SameName(entry.Name, name))
      return &entry;
    pending.push_back(entry.LeftSibling);
    pending.push_back(entry.RightSibling);
  }
  return nullptr;
}

std::string TwbCompoundFile::ReadStream(const TwbCompoundFileEntry& entry) const {
  return entry.Size < FMiniStreamCutoff ? ReadMiniChain(entry.StartSector, entry.Size)
                                        : ReadChain(entry.StartSector, entry.Size);
}

} // namespace wv
