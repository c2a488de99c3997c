#include "wbSpreadSheetLoad.h"

#include "FilePath.h"
#include "wbSpreadSheetCore.h"
#include "wbUnsupportedContent.h"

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

// Marks the spreadsheet as loading for the lifetime of the object.
class TReadingState {
public:
  explicit TReadingState(TwbCustomSpreadSheet& spreadSheet) : FSpreadSheet(spreadSheet) {
    FSpreadSheet.SetState(FSpreadSheet.State() | sssReading);
  }
  TReadingState(const TReadingState&) = delete;
  TReadingState& operator=(const TReadingState&) = delete;
  ~TReadingState() {
    FSpreadSheet.SetState(FSpreadSheet.State() & ~(sssReading | sssReadingCells));
  }

private:
  TwbCustomSpreadSheet& FSpreadSheet;
};

// A document without sheets still shows one.
void EnsureSheet(TwbCustomSpreadSheet& spreadSheet) {
  if (spreadSheet.SheetCount() == 0)
    spreadSheet.AddSheet();
}

} // namespace

void LoadFromFile(TwbCustomSpreadSheet& spreadSheet, const std::string& fileName,
                  const TwbSpreadSheetFormatsRepository& formats,
                  const std::function<void(int)>& onProgress) {
  TwbMemoryStream stream = ReadWholeFile(fileName);
  const TwbSpreadSheetCustomFormat* format = formats.Find(fileName);
  if (format == nullptr || (format->CanCheckByContent() && !format->CanReadFromStream(stream)))
    LoadFromStream(spreadSheet, stream, formats, onProgress);
  else
    LoadFromStream(spreadSheet, stream, *format, onProgress);
}

void LoadFromStream(TwbCustomSpreadSheet& spreadSheet, TwbMemoryStream& stream,
                    const TwbSpreadSheetFormatsRepository& formats,
                    const std::function<void(int)>& onProgress) {
  for (int i = 0; i < formats.Count(); ++i) {
    const TwbSpreadSheetCustomFormat& format = formats.Items(i);
    if (format.CanCheckByContent() && format.CanReadFromStream(stream)) {
      LoadFromStream(spreadSheet, stream, format, onProgress);
      return;
    }
  }
  throw EwbException(UnsupportedContentMessage(stream));
}

void LoadFromStream(TwbCustomSpreadSheet& spreadSheet, TwbMemoryStream& stream,
                    const TwbSpreadSheetCustomFormat& format,
                    const std::function<void(int)>& onProgress) {
  if (!format.HasReader())
    throw EwbException("Unsupported document format");
  const TReadingState reading(spreadSheet);
  // The previous document is taken out whole and put back if reading fails.
  TwbSpreadSheetContent previous = spreadSheet.TakeContent();
  try {
    spreadSheet.ClearAll();
    std::unique_ptr<TwbSpreadSheetCustomReader> reader = format.CreateReader(spreadSheet, stream);
    reader->SetOnProgress(onProgress);
    reader->ReadData();
    reader.reset();
    EnsureSheet(spreadSheet);
  } catch (...) {
    spreadSheet.RestoreContent(std::move(previous));
    EnsureSheet(spreadSheet);
    throw;
  }
}

} // namespace wv
