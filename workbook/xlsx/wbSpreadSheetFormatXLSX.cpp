#include "wbSpreadSheetFormatXLSX.h"

#include "wbSpreadSheetCore.h"
#include "wbSpreadSheetFormatXLSXReader.h"

#include <array>
#include <cstring>

namespace wv {

namespace {

constexpr std::array<unsigned char, 8> CompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                0xA1, 0xB1, 0x1A, 0xE1};
// Directory entries are 128 bytes in sectors of 512 or 4096 bytes that follow a header of
// one sector, so every entry starts at a multiple of 128: a name (UTF-16, at most 32 units
// with its terminator) and at byte 64 the name's length in bytes.
constexpr std::size_t DirectoryEntrySize = 128;
constexpr std::size_t NameLengthOffset = 64;

bool HasDirectoryEntry(std::string_view bytes, std::string_view name) noexcept {
  const std::size_t nameBytes = (name.size() + 1) * 2;
  for (std::size_t at = 512; at + DirectoryEntrySize <= bytes.size(); at += DirectoryEntrySize) {
    const auto length =
        static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + NameLengthOffset]) |
                                 static_cast<unsigned char>(bytes[at + NameLengthOffset + 1]) << 8);
    if (length != nameBytes)
      continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = bytes[at + 2 * i] == name[i] && bytes[at + 2 * i + 1] == '\0';
    if (same)
      return true;
  }
  return false;
}

// Keeps a stream's position whatever happens while it is checked.
class TStreamPositionKeeper {
public:
  explicit TStreamPositionKeeper(TwbMemoryStream& stream) noexcept
      : FStream(stream), FPosition(stream.Position()) {}
  TStreamPositionKeeper(const TStreamPositionKeeper&) = delete;
  TStreamPositionKeeper& operator=(const TStreamPositionKeeper&) = delete;
  ~TStreamPositionKeeper() { FStream.SetPosition(FPosition); }

private:
  TwbMemoryStream& FStream;
  std::int64_t FPosition;
};

} // namespace

bool IsEncryptedWorkbook(std::string_view bytes) noexcept {
  return bytes.size() >= CompoundFileSignature.size() &&
         std::memcmp(bytes.data(), CompoundFileSignature.data(), CompoundFileSignature.size()) ==
             0 &&
         HasDirectoryEntry(bytes, "EncryptionInfo") && HasDirectoryEntry(bytes, "EncryptedPackage");
}

bool TwbSpreadSheetXLSXFormat::CanReadFromStream(TwbMemoryStream& stream) const {
  const TStreamPositionKeeper keeper(stream);
  if (IsEncryptedWorkbook(stream.Bytes()))
    return true;
  try {
    TwbCustomSpreadSheet scratch;
    TwbSpreadSheetXLSXReader reader(scratch, stream);
    reader.SetIgnoreMessages(AllMessageTypes);
    std::string fileName;
    return reader.FindWorkbookFileName(*reader.GetFileRelationships({}), fileName);
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<TwbSpreadSheetCustomReader>
TwbSpreadSheetXLSXFormat::CreateReader(TwbCustomSpreadSheet& spreadSheet,
                                       TwbMemoryStream& stream) const {
  if (IsEncryptedWorkbook(stream.Bytes()))
    throw EwbSpreadSheetReaderError(EncryptedWorkbookMessage);
  return std::make_unique<TwbSpreadSheetXLSXReader>(spreadSheet, stream);
}

} // namespace wv
