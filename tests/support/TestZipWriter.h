#pragma once
// Builds ZIP archives in memory for tests, so a package can be written in the test from XML
// texts: stored and deflated entries, data descriptors, folder entries, any method number and
// an archive comment.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wv::test {

struct TestZipEntry {
  std::string Name;
  std::string Data;            // the uncompressed bytes
  std::uint16_t Method = 8;    // 0 stored, 8 deflated; any other number stores Data as it is
  bool DataDescriptor = false; // sizes and CRC after the data, zeros in the local header
  bool Directory = false;      // the folder attribute in the central directory
};

class TestZipWriter {
public:
  TestZipWriter& Add(TestZipEntry entry);
  TestZipWriter& Stored(std::string name, std::string data);
  TestZipWriter& Deflated(std::string name, std::string data);
  // A deflated entry whose packed bytes are given as they are, with the size and CRC-32 of
  // what they unpack to: an entry far larger unpacked than anything a test should hold.
  TestZipWriter& Packed(std::string name, std::string packed, std::uint32_t originalSize,
                        std::uint32_t crc);

  // The archive: local entries, central directory, end record with the comment.
  std::string Archive(std::string_view comment = {}) const;
  // Where entry i's packed bytes start in Archive(), and how many there are.
  std::size_t DataOffset(std::size_t index) const;
  std::size_t PackedSize(std::size_t index) const;

private:
  struct TPacked {
    TestZipEntry Entry;
    std::string Bytes;
    std::uint32_t CRC = 0;
    std::uint32_t OriginalSize = 0;
  };
  std::vector<TPacked> FEntries;
};

// Appends a little-endian field, as ZIP records hold them.
void Put16(std::string& out, std::uint32_t value);
void Put32(std::string& out, std::uint32_t value);

// Raw deflate of a text, as ZIP entries hold it.
std::string DeflateRaw(std::string_view data);

// A package of deflated parts, from (name, text) pairs.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& parts);

} // namespace wv::test
