#include "TestCompoundFileWriter.h"

namespace wv::test {

namespace {

constexpr std::size_t SectorSize = 512;
constexpr std::size_t MiniSectorSize = 64;
constexpr std::size_t MiniStreamCutoff = 4096;
constexpr std::uint32_t HeaderDIFAT = 109;
constexpr std::uint32_t DIFATSector = 0xFFFFFFFC;
constexpr std::uint32_t FATSector = 0xFFFFFFFD;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t Free = 0xFFFFFFFF;

std::uint32_t Count(std::size_t bytes, std::size_t unit) {
  return static_cast<std::uint32_t>((bytes + unit - 1) / unit);
}

void Put(std::string& bytes, std::size_t offset, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i)
    bytes[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Links count units from start into one chain of the table.
void Chain(std::vector<std::uint32_t>& table, std::uint32_t start, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i)
    table[start + i] = i + 1 < count ? start + i + 1 : EndOfChain;
}

void WriteEntry(std::string& entry, const std::string& name, std::uint8_t type, std::uint32_t right,
                std::uint32_t child, std::uint32_t start, std::uint64_t size) {
  for (std::size_t i = 0; i < name.size(); ++i)
    entry[2 * i] = name[i];
  Put(entry, 64, name.empty() ? 0 : 2 * (name.size() + 1), 2);
  entry[66] = static_cast<char>(type);
  entry[67] = 1; // black
  Put(entry, 68, Free, 4);
  Put(entry, 72, right, 4);
  Put(entry, 76, child, 4);
  Put(entry, 116, start, 4);
  Put(entry, 120, size, 8);
}

} // namespace

void TestCompoundFile::Set16(std::size_t offset, std::uint16_t value) {
  Put(Bytes, offset, value, 2);
}
void TestCompoundFile::Set32(std::size_t offset, std::uint32_t value) {
  Put(Bytes, offset, value, 4);
}

TestCompoundFile WriteCompoundFile(const std::vector<TestCompoundStream>& streams) {
  // Sizes of each region, in sectors, then their places: FAT, directory, mini FAT, mini
  // stream, the large streams.
  std::string miniStream;
  std::vector<std::uint32_t> miniStart(streams.size(), EndOfChain);
  for (std::size_t i = 0; i < streams.size(); ++i)
    if (!streams[i].Data.empty() && streams[i].Data.size() < MiniStreamCutoff) {
      miniStart[i] = Count(miniStream.size(), MiniSectorSize);
      miniStream += streams[i].Data;
      miniStream.resize(Count(miniStream.size(), MiniSectorSize) * MiniSectorSize, '\0');
    }
  const std::uint32_t miniSectors = Count(miniStream.size(), MiniSectorSize);
  const std::uint32_t directorySectors = Count((streams.size() + 1) * 128, SectorSize);
  const std::uint32_t miniFATSectors = Count(miniSectors * 4, SectorSize);
  const std::uint32_t miniStreamSectors = Count(miniStream.size(), SectorSize);
  std::uint32_t other = directorySectors + miniFATSectors + miniStreamSectors;
  for (const TestCompoundStream& stream : streams)
    if (stream.Data.size() >= MiniStreamCutoff)
      other += Count(stream.Data.size(), SectorSize);
  // The header lists 109 FAT sectors; DIFAT sectors list 127 more each.
  std::uint32_t fatSectors = 1;
  std::uint32_t difatSectors = 0;
  while (fatSectors * 128 < other + fatSectors + difatSectors) {
    ++fatSectors;
    difatSectors = fatSectors > HeaderDIFAT ? Count(fatSectors - HeaderDIFAT, 127) : 0;
  }

  TestCompoundFile file;
  file.DirectorySector = fatSectors + difatSectors;
  file.MiniFATSector = miniSectors ? file.DirectorySector + directorySectors : EndOfChain;
  const std::uint32_t miniStreamSector = file.DirectorySector + directorySectors + miniFATSectors;
  const std::uint32_t total = fatSectors + difatSectors + other;
  std::vector<std::uint32_t> fat(fatSectors * 128, Free);
  for (std::uint32_t i = 0; i < fatSectors; ++i)
    fat[i] = FATSector;
  for (std::uint32_t i = 0; i < difatSectors; ++i)
    fat[fatSectors + i] = DIFATSector;
  Chain(fat, file.DirectorySector, directorySectors);
  Chain(fat, file.MiniFATSector, miniFATSectors);
  Chain(fat, miniStreamSector, miniStreamSectors);
  std::vector<std::uint32_t> miniFAT(miniFATSectors * 128, Free);

  file.Bytes.assign(SectorSize * (total + 1), '\0');
  std::string& bytes = file.Bytes;
  std::uint32_t next = miniStreamSector + miniStreamSectors;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string& data = streams[i].Data;
    if (miniStart[i] != EndOfChain) {
      Chain(miniFAT, miniStart[i], Count(data.size(), MiniSectorSize));
      file.StreamStart.push_back(miniStart[i]);
    } else if (data.empty()) {
      file.StreamStart.push_back(EndOfChain);
    } else {
      Chain(fat, next, Count(data.size(), SectorSize));
      bytes.replace(TestCompoundFile::SectorOffset(next), data.size(), data);
      file.StreamStart.push_back(next);
      next += Count(data.size(), SectorSize);
    }
  }
  bytes.replace(TestCompoundFile::SectorOffset(miniStreamSector), miniStream.size(), miniStream);

  bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  file.Set16(0x18, 0x3E);
  file.Set16(0x1A, 3);
  file.Set16(0x1C, 0xFFFE);
  file.Set16(0x1E, 9);
  file.Set16(0x20, 6);
  file.Set32(0x2C, fatSectors);
  file.Set32(0x30, file.DirectorySector);
  file.Set32(0x38, MiniStreamCutoff);
  file.Set32(0x3C, file.MiniFATSector);
  file.Set32(0x40, miniFATSectors);
  file.Set32(0x44, difatSectors ? fatSectors : EndOfChain);
  file.Set32(0x48, difatSectors);
  for (std::uint32_t i = 0; i < HeaderDIFAT; ++i)
    file.Set32(0x4C + 4 * i, i < fatSectors ? i : Free);
  for (std::uint32_t d = 0; d < difatSectors; ++d) {
    const std::size_t at = TestCompoundFile::SectorOffset(fatSectors + d);
    for (std::uint32_t i = 0; i < 127; ++i) {
      const std::uint32_t listed = HeaderDIFAT + 127 * d + i;
      file.Set32(at + 4 * i, listed < fatSectors ? listed : Free);
    }
    file.Set32(at + 4 * 127, d + 1 < difatSectors ? fatSectors + d + 1 : EndOfChain);
  }
  for (std::size_t i = 0; i < fat.size(); ++i)
    file.Set32(TestCompoundFile::SectorOffset(0) + 4 * i, fat[i]);
  for (std::size_t i = 0; i < miniFAT.size(); ++i)
    file.Set32(TestCompoundFile::SectorOffset(file.MiniFATSector) + 4 * i, miniFAT[i]);

  for (std::uint32_t entry = 0; entry < directorySectors * 4; ++entry) {
    std::string record(128, '\0');
    if (entry == 0)
      WriteEntry(record, "Root Entry", 5, Free, streams.empty() ? Free : 1,
                 miniSectors ? miniStreamSector : EndOfChain, miniStream.size());
    else if (entry <= streams.size())
      WriteEntry(record, streams[entry - 1].Name, 2, entry < streams.size() ? entry + 1 : Free,
                 Free, file.StreamStart[entry - 1], streams[entry - 1].Data.size());
    else
      WriteEntry(record, "", 0, Free, Free, 0, 0);
    bytes.replace(file.DirectoryEntryOffset(entry), 128, record);
  }
  return file;
}

} // namespace wv::test
