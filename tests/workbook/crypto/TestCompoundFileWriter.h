#pragma once
// Builds compound files (version 3, 512-byte sectors) in memory for tests: streams under
// 4096 bytes go to the mini stream, the others to regular sectors. The layout is fixed, so a
// test can damage one field of the result through the offsets it reports.

#include <cstdint>
#include <string>
#include <vector>

namespace wv::test {

struct TestCompoundStream {
  std::string Name; // ASCII
  std::string Data;
};

struct TestCompoundFile {
  std::string Bytes;
  std::uint32_t DirectorySector = 0;
  std::uint32_t MiniFATSector = 0;
  // Per stream, in the order given: its first sector, regular or mini.
  std::vector<std::uint32_t> StreamStart;

  static std::size_t SectorOffset(std::uint32_t sector) { return 512 * (std::size_t{sector} + 1); }
  // The allocation table fills the first sectors, the DIFAT sectors follow when it needs any.
  static std::size_t FATEntryOffset(std::uint32_t sector) {
    return SectorOffset(sector / 128) + 4 * (sector % 128);
  }
  std::size_t MiniFATEntryOffset(std::uint32_t sector) const {
    return SectorOffset(MiniFATSector + sector / 128) + 4 * (sector % 128);
  }
  // Entry 0 is the root; stream i is entry i + 1.
  std::size_t DirectoryEntryOffset(std::uint32_t entry) const {
    return SectorOffset(DirectorySector + entry / 4) + 128 * (entry % 4);
  }
  void Set16(std::size_t offset, std::uint16_t value);
  void Set32(std::size_t offset, std::uint32_t value);
};

// The directory entry fields a test may want to change, as offsets within the entry.
inline constexpr std::size_t EntryRightSibling = 72;
inline constexpr std::size_t EntryStartSector = 116;
inline constexpr std::size_t EntrySize = 120;

TestCompoundFile WriteCompoundFile(const std::vector<TestCompoundStream>& streams);

} // namespace wv::test
