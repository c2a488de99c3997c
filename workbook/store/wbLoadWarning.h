#pragma once

#include <string>

namespace wv {

// A part of the workbook file whose XML broke: the load kept what was read before the break
// and goes on, so the workbook shows what the file holds, but a caller that must not act on
// half a document (the settlement import) refuses it.
struct TwbLoadWarning {
  std::string PartName; // the part's name in the package, e.g. "xl/sharedStrings.xml"
  std::string Message;  // the XML reader's message, with its line and position
  int LineNumber = 0;   // where the XML broke; 0 when the reader did not say
  int LinePosition = 0;
  int SheetIndex = -1;     // the sheet whose worksheet part it is; -1 for other parts
  bool ContentKept = true; // false for parts read only to check that they are there
};

} // namespace wv
