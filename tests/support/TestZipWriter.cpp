#include "TestZipWriter.h"

#include <stdexcept>
#include <zlib.h>

namespace wv::test {

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

namespace {

constexpr std::size_t LocalHeaderSize = 30;

} // namespace

std::string DeflateRaw(std::string_view data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END)
    throw std::runtime_error("deflate failed");
  return out;
}

TestZipWriter& TestZipWriter::Add(TestZipEntry entry) {
  TPacked packed;
  packed.CRC = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(entry.Data.data()), entry.Data.size()));
  packed.Bytes = entry.Method == 8 ? DeflateRaw(entry.Data) : entry.Data;
  packed.OriginalSize = static_cast<std::uint32_t>(entry.Data.size());
  packed.Entry = std::move(entry);
  FEntries.push_back(std::move(packed));
  return *this;
}

TestZipWriter& TestZipWriter::Packed(std::string name, std::string packed,
                                     std::uint32_t originalSize, std::uint32_t crc) {
  FEntries.push_back({{std::move(name), {}, 8}, std::move(packed), crc, originalSize});
  return *this;
}

TestZipWriter& TestZipWriter::Stored(std::string name, std::string data) {
  return Add({std::move(name), std::move(data), 0});
}

TestZipWriter& TestZipWriter::Deflated(std::string name, std::string data) {
  return Add({std::move(name), std::move(data), 8});
}

std::size_t TestZipWriter::DataOffset(std::size_t index) const {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const TPacked& p = FEntries[i];
    offset +=
        LocalHeaderSize + p.Entry.Name.size() + p.Bytes.size() + (p.Entry.DataDescriptor ? 16 : 0);
  }
  return offset + LocalHeaderSize + FEntries[index].Entry.Name.size();
}

std::size_t TestZipWriter::PackedSize(std::size_t index) const {
  return FEntries[index].Bytes.size();
}

std::string TestZipWriter::Archive(std::string_view comment) const {
  std::string out;
  std::string directory;
  for (const TPacked& p : FEntries) {
    const TestZipEntry& e = p.Entry;
    const auto offset = static_cast<std::uint32_t>(out.size());
    const std::uint16_t flag = e.DataDescriptor ? 0x0008 : 0;
    const auto packedSize = static_cast<std::uint32_t>(p.Bytes.size());
    const std::uint32_t originalSize = p.OriginalSize;

    Put32(out, 0x04034B50);
    Put16(out, 20);
    Put16(out, flag);
    Put16(out, e.Method);
    Put32(out, 0);
    Put32(out, e.DataDescriptor ? 0 : p.CRC);
    Put32(out, e.DataDescriptor ? 0 : packedSize);
    Put32(out, e.DataDescriptor ? 0 : originalSize);
    Put16(out, static_cast<std::uint32_t>(e.Name.size()));
    Put16(out, 0);
    out += e.Name;
    out += p.Bytes;
    if (e.DataDescriptor) {
      Put32(out, 0x08074B50);
      Put32(out, p.CRC);
      Put32(out, packedSize);
      Put32(out, originalSize);
    }

    Put32(directory, 0x02014B50);
    Put16(directory, 20);
    Put16(directory, 20);
    Put16(directory, flag);
    Put16(directory, e.Method);
    Put32(directory, 0);
    Put32(directory, p.CRC);
    Put32(directory, packedSize);
    Put32(directory, originalSize);
    Put16(directory, static_cast<std::uint32_t>(e.Name.size()));
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, e.Directory ? 0x10 : 0);
    Put32(directory, offset);
    directory += e.Name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(FEntries.size()));
  Put16(out, static_cast<std::uint32_t>(FEntries.size()));
  Put32(out, static_cast<std::uint32_t>(directory.size()));
  Put32(out, directoryOffset);
  Put16(out, static_cast<std::uint32_t>(comment.size()));
  out += comment;
  return out;
}

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& parts) {
  TestZipWriter writer;
  for (const auto& [name, text] : parts)
    writer.Deflated(name, text);
  return writer.Archive();
}

} // namespace wv::test
