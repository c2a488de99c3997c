#pragma once
// The engine's one way in: reads a workbook file (or its bytes) into a workbook, so that the
// caller sees either the new document or, when reading fails, the previous one (with the
// same error raised), never a half-read one.

#include "wbStream.h"

#include <functional>
#include <string>

namespace wv {

class TwbWorkbook;

struct TwbLoadOptions {
  // Told how far the reading has come, in percent, each time that changes; none when empty.
  std::function<void(int)> OnProgress;
  // Whether worksheets scan plain rows straight from the XML bytes; off, every row is read
  // node by node, which must give the same workbook.
  bool ScanRows = true;
};

// A file that cannot be opened or read raises before anything changes. Content that is no
// workbook package (nor an encrypted one) raises "Unsupported document format" and what the
// content looks like (UnsupportedContentMessage).
void LoadWorkbook(TwbWorkbook& book, const std::string& fileName,
                  const TwbLoadOptions& options = {});
void LoadWorkbook(TwbWorkbook& book, TwbMemoryStream& stream, const TwbLoadOptions& options = {});

} // namespace wv
