#include "wbLoadWorkbook.h"

#include "FilePath.h"
#include "wbEncryptedPackage.h"
#include "wbUnsupportedContent.h"
#include "wbWorkbook.h"
#include "wbXLSXReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace wv {

namespace {

TwbMemoryStream ReadWholeFile(const std::string& fileName) {
  // Only a plain file has a size to read: a folder opens on some systems and claims an
  // endless one, and a pipe or a device would block or never end.
  const std::filesystem::path path = PathFromUtf8(fileName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw EwbException("Cannot open file \"" + fileName + "\"");
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
    throw EwbException("Cannot open file \"" + fileName + "\"");
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
  file.seekg(0);
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw EwbException("Cannot read file \"" + fileName + "\"");
  return TwbMemoryStream(std::move(bytes));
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

// A workbook package whose relationships name a workbook part, or an encrypted workbook.
// Never raises; the stream's position is kept.
bool IsWorkbookContent(TwbMemoryStream& stream) {
  const TStreamPositionKeeper keeper(stream);
  if (IsEncryptedPackage(stream))
    return true;
  try {
    TwbWorkbook scratch;
    TwbXLSXReader reader(scratch, stream);
    reader.SetIgnoreMessages(AllMessageTypes);
    std::string fileName;
    return reader.FindWorkbookFileName(*reader.GetFileRelationships({}), fileName);
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<TwbXLSXReader> MakeReader(TwbWorkbook& book, TwbMemoryStream& stream) {
  if (IsEncryptedPackage(stream))
    return std::make_unique<TwbXLSXReader>(
        book, DecryptPackageInPasswordOrder(stream, book.Password(), book.OnGetPassword()));
  return std::make_unique<TwbXLSXReader>(book, stream);
}

// Marks the workbook as loading for the lifetime of the object.
class TReadingState {
public:
  explicit TReadingState(TwbWorkbook& book) : FBook(book) {
    FBook.SetState(FBook.State() | sssReading);
  }
  TReadingState(const TReadingState&) = delete;
  TReadingState& operator=(const TReadingState&) = delete;
  ~TReadingState() { FBook.SetState(FBook.State() & ~(sssReading | sssReadingCells)); }

private:
  TwbWorkbook& FBook;
};

// A document without sheets still shows one.
void EnsureSheet(TwbWorkbook& book) {
  if (book.SheetCount() == 0)
    book.AddSheet();
}

} // namespace

void LoadWorkbook(TwbWorkbook& book, const std::string& fileName, const TwbLoadOptions& options) {
  TwbMemoryStream stream = ReadWholeFile(fileName);
  LoadWorkbook(book, stream, options);
}

void LoadWorkbook(TwbWorkbook& book, TwbMemoryStream& stream, const TwbLoadOptions& options) {
  if (!IsWorkbookContent(stream))
    throw EwbException(UnsupportedContentMessage(stream));
  const TReadingState reading(book);
  // The previous document is taken out whole and put back if reading fails.
  TwbWorkbookContent previous = book.TakeContent();
  try {
    book.ClearAll();
    std::unique_ptr<TwbXLSXReader> reader = MakeReader(book, stream);
    reader->SetScanRows(options.ScanRows);
    reader->SetOnProgress(options.OnProgress);
    reader->ReadData();
    reader.reset();
    EnsureSheet(book);
  } catch (...) {
    book.RestoreContent(std::move(previous));
    EnsureSheet(book);
    throw;
  }
}

} // namespace wv
