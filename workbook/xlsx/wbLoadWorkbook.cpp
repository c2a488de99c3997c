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

// The reader of a plain package that names a workbook part, over the one read of its
// directory the load then goes on with; none for an encrypted workbook, which is decrypted
// once the load starts. Anything else fails with what the content is.
std::unique_ptr<TwbXLSXReader> OpenPlainPackage(TwbWorkbook& book, TwbMemoryStream& stream) {
  if (IsEncryptedPackage(stream))
    return nullptr;
  {
    const TStreamPositionKeeper keeper(stream);
    try {
      auto reader = std::make_unique<TwbXLSXReader>(book, stream);
      if (reader->NamesWorkbookPart())
        return reader;
    } catch (const std::exception&) {
      // Not a package, or a damaged one: told below by what the bytes are.
    }
  }
  throw EwbException(UnsupportedContentMessage(stream));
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
  std::unique_ptr<TwbXLSXReader> reader = OpenPlainPackage(book, stream);
  const TReadingState reading(book);
  // The previous document is taken out whole and put back if reading fails.
  TwbWorkbookContent previous = book.TakeContent();
  try {
    book.ClearAll();
    if (!reader)
      reader = std::make_unique<TwbXLSXReader>(
          book, DecryptPackageInPasswordOrder(stream, book.Password(), book.OnGetPassword()));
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
