#pragma once
// The load frame: reads a file into memory, chooses its document format, and loads it into
// the spreadsheet so that the caller sees either the new document or, when reading fails,
// the previous one (with the same error raised), never a half-read one. `onProgress`, when
// given, is told how far the reading has come, in percent, each time that changes.

#include "wbSpreadSheetFormatsRepository.h"

#include <functional>
#include <string>

namespace wv {

class TwbCustomSpreadSheet;

// The format by the file's extension, unless the content says that format cannot read it;
// then, or without one, the format by content. A file that cannot be opened or read raises
// before anything changes.
void LoadFromFile(TwbCustomSpreadSheet& spreadSheet, const std::string& fileName,
                  const TwbSpreadSheetFormatsRepository& formats = SpreadSheetFormats(),
                  const std::function<void(int)>& onProgress = {});
// The first format that can read the content; when none, "Unsupported document format" and
// what the content looks like (UnsupportedContentMessage).
void LoadFromStream(TwbCustomSpreadSheet& spreadSheet, TwbMemoryStream& stream,
                    const TwbSpreadSheetFormatsRepository& formats = SpreadSheetFormats(),
                    const std::function<void(int)>& onProgress = {});
void LoadFromStream(TwbCustomSpreadSheet& spreadSheet, TwbMemoryStream& stream,
                    const TwbSpreadSheetCustomFormat& format,
                    const std::function<void(int)>& onProgress = {});

} // namespace wv
