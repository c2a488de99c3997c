#pragma once
// Reading a workbook package: a single-volume ZIP archive held in memory, with stored and
// deflated entries. The entry list is read and cross-checked when the reader is made; entries
// are extracted on request, checked against their declared size and CRC-32.

#include "wbStream.h"
#include "wbZIPEntrySource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wv {

// The fields a local file header and a central directory record share, in the same order in
// both: one decoder reads them for both, so the reader's cross-check compares like with like.
struct TwbZIPEntryFields {
  static constexpr std::size_t Size = 26;

  std::uint16_t VersionToExtract = 0;
  std::uint16_t Flag = 0;
  std::uint16_t Method = 0;
  std::uint32_t DateTime = 0;
  std::uint32_t CRC32 = 0;
  std::int32_t PackedSize = 0;
  std::int32_t OriginalSize = 0;
  std::uint16_t NameLength = 0;
  std::uint16_t ExtraLength = 0;

  // Decodes the Size little-endian bytes at `bytes`.
  void Decode(const unsigned char* bytes) noexcept;
};

// The fixed part of a local file header, followed by what the reader learns about the entry.
struct TwbZIPFileEntry : TwbZIPEntryFields {
  static constexpr std::uint32_t Signature = 0x04034B50;
  static constexpr std::size_t HeaderSize = 4 + TwbZIPEntryFields::Size;

  std::uint32_t Sign = 0;
  bool IsDirectory = false;
  std::string Name;
  std::int32_t RelativeOffset = 0;

  // Reads the local header at the offset and the name after it; the name is normalised.
  void LoadFromStream(TwbMemoryStream& stream, std::int32_t offset);
  // Offset of the entry's data: past the local header, its name and extra field.
  std::int64_t DataOffset() const noexcept;
};

// The fixed part of a central directory file header.
struct TwbZIPCentralDirEntry : TwbZIPEntryFields {
  static constexpr std::uint32_t Signature = 0x02014B50;
  static constexpr std::size_t HeaderSize = 6 + TwbZIPEntryFields::Size + 14;

  std::uint32_t Sign = 0;
  std::uint16_t Version = 0;
  std::uint16_t CommentLength = 0;
  std::uint16_t DiskStart = 0;
  std::uint16_t IntAttributes = 0;
  std::uint32_t ExtAttributes = 0;
  std::int32_t RelativeOffset = 0;

  // The name that follows the fixed bytes, as text: the entry is named by it in messages
  // about its local header, which may not be there to read.
  std::string Name;

  // Reads the record at the position and moves past its name, extra field and comment.
  void LoadFromStream(TwbMemoryStream& stream);
};

using TwbZIPFileEntryList = std::vector<TwbZIPFileEntry>;

class TwbZIPReader {
public:
  // Over a stream the caller keeps alive, or over one the reader owns. The entry list is read
  // at once, so a damaged archive fails here.
  explicit TwbZIPReader(TwbMemoryStream& stream);
  explicit TwbZIPReader(std::unique_ptr<TwbMemoryStream> stream);

  const TwbZIPFileEntryList& Files() const noexcept { return FFiles; }

  // The first entry whose name matches the requested one; nullptr when there is none.
  const TwbZIPFileEntry* Find(const std::string& fileName) const;
  bool Exists(const std::string& fileName) const { return Find(fileName) != nullptr; }
  // Extracts the named entry into the target at its position; false (nothing written) when
  // there is no such entry.
  bool Extract(const std::string& fileName, TwbMemoryStream& target);
  void Extract(const TwbZIPFileEntry& entry, TwbMemoryStream& target);
  // The entry's bytes, unpacked as they are read; the reader must outlive the source.
  std::unique_ptr<TwbZIPEntrySource> Open(const TwbZIPFileEntry& entry) const;

private:
  void ReadFiles();

  std::unique_ptr<TwbMemoryStream> FOwnedStream;
  TwbMemoryStream& FStream;
  TwbZIPFileEntryList FFiles;
};

} // namespace wv
