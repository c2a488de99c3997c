#include "BenchSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <zlib.h>

namespace wv::bench {

namespace {
// The piece size of the package reader's inflate loop.
constexpr std::size_t PieceSize = 32 * 1024;
} // namespace

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot open " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

std::vector<const TwbZIPFileEntry*> CellParts(const TwbZIPReader& reader) {
  std::vector<const TwbZIPFileEntry*> parts;
  for (const TwbZIPFileEntry& entry : reader.Files())
    if ((entry.Name.starts_with("xl/worksheets/") && entry.Name.ends_with(".xml")) ||
        entry.Name == "xl/sharedStrings.xml")
      parts.push_back(&entry);
  return parts;
}

std::size_t InflateAndDiscard(const std::string& archive, const TwbZIPFileEntry& entry) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    throw std::runtime_error("inflateInit2 failed");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archive.data())) + entry.DataOffset();
  stream.avail_in = static_cast<uInt>(entry.PackedSize);
  static unsigned char piece[PieceSize];
  std::size_t total = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = piece;
    stream.avail_out = PieceSize;
    status = inflate(&stream, Z_NO_FLUSH);
    total += PieceSize - stream.avail_out;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END)
    throw std::runtime_error("inflate failed in " + entry.Name);
  return total;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace wv::bench
