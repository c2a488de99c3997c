#pragma once
// Reading a compound file, the structured-storage container in which spreadsheet programs
// save an encrypted workbook, from bytes held in memory. Every sector number, chain and size
// the file gives is a claim, checked against the file before it is followed: a damaged or
// crafted container fails with EwbOLECryptoContainerError instead of looping, reading outside
// the data or allocating more than the file could back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

struct TwbCompoundFileEntry {
  static constexpr std::uint8_t TypeStorage = 1;
  static constexpr std::uint8_t TypeStream = 2;
  static constexpr std::uint8_t TypeRoot = 5;

  std::u16string Name;
  std::uint8_t Type = 0;
  std::uint32_t LeftSibling = 0;
  std::uint32_t RightSibling = 0;
  std::uint32_t Child = 0;
  std::uint32_t StartSector = 0;
  std::uint64_t Size = 0;
};

class TwbCompoundFile {
public:
  // Whether the bytes begin with the compound-file signature.
  static bool HasSignature(std::string_view bytes) noexcept;

  // Reads the header, the allocation tables and the directory; the caller keeps the bytes
  // alive as long as the object.
  explicit TwbCompoundFile(std::string_view bytes);

  const std::vector<TwbCompoundFileEntry>& Entries() const noexcept { return FEntries; }
  // The stream of that name directly inside the root storage (names compared as the format
  // does, without regard to letter case); nullptr when there is none.
  const TwbCompoundFileEntry* FindStream(std::string_view name) const;
  // The stream's bytes, exactly its size.
  std::string ReadStream(const TwbCompoundFileEntry& entry) const;

private:
  void ReadHeader();
  void ReadFAT(std::uint32_t fatSectorCount, std::uint32_t firstDIFATSector,
               const std::vector<std::uint32_t>& headerDIFAT);
  void ReadDirectory(std::uint32_t firstSector);
  std::string_view Sector(std::uint32_t sector) const;
  // Follows a chain of regular sectors (all of it when size is npos) or of mini sectors.
  std::string ReadChain(std::uint32_t start, std::uint64_t size) const;
  std::string ReadMiniChain(std::uint32_t start, std::uint64_t size) const;

  std::string_view FBytes;
  std::uint16_t FMajorVersion = 0;
  std::size_t FSectorSize = 0;
  std::size_t FSectorCount = 0; // sectors that start inside the file
  std::uint32_t FMiniStreamCutoff = 0;
  std::vector<std::uint32_t> FFAT;
  std::vector<std::uint32_t> FMiniFAT;
  std::string FMiniStream; // the root entry's stream, which holds the mini sectors
  std::vector<TwbCompoundFileEntry> FEntries;
};

} // namespace wv
