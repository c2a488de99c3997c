#include "wbSpreadSheetFormatXLSX.h"

#include "wbEncryptedPackage.h"
#include "wbSpreadSheetCore.h"
#include "wbSpreadSheetFormatXLSXReader.h"

namespace wv {

namespace {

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

bool TwbSpreadSheetXLSXFormat::CanReadFromStream(TwbMemoryStream& stream) const {
  const TStreamPositionKeeper keeper(stream);
  if (IsEncryptedPackage(stream))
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
  auto reader = IsEncryptedPackage(stream)
                    ? std::make_unique<TwbSpreadSheetXLSXReader>(
                          spreadSheet, DecryptPackageInPasswordOrder(stream, spreadSheet.Password(),
                                                                     spreadSheet.OnGetPassword()))
                    : std::make_unique<TwbSpreadSheetXLSXReader>(spreadSheet, stream);
  reader->SetScanRows(FScanRows);
  return reader;
}

} // namespace wv
