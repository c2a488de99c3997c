/*
 * Gives each row of sheetData to one shared row handler. When the owner enables scanning, a row
 * scanner built on that same handler is tried through ScanChildren.
 */
#include "wbXLSXWorksheetRowsHandler.h"

#include "wbXLSXRowScanner.h"
#include "wbXLSXWorksheetRowHandler.h"

namespace wv {

TwbXLSXWorksheetRowsHandler::TwbXLSXWorksheetRowsHandler(TwbXLSXWorksheetReader& owner,
                                                         bool scanRows)
    : FRowHandler(MakeNodeHandler<TwbXLSXWorksheetRowHandler>(owner)),
      FScanner(scanRows ? std::make_unique<TwbXLSXRowScanner>(*FRowHandler) : nullptr) {}

// Defined here, where TwbXLSXRowScanner is a complete type, because the unique_ptr needs that type
// to delete the scanner.
TwbXLSXWorksheetRowsHandler::~TwbXLSXWorksheetRowsHandler() = default;

bool TwbXLSXWorksheetRowsHandler::ScanChildren(TwbXmlReader& reader) {
  // With no scanner this is false; otherwise it is the scanner's result.
  return FScanner && FScanner->Scan(reader);
}

} // namespace wv
