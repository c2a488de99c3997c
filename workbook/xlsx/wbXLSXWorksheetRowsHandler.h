#pragma once
// The per-cell work of a worksheet starts here: the rows of sheetData, their cells, and the
// v, f and is children that give a cell its value. One handler of each kind serves the whole
// part and is reset at each element, so reading a cell allocates only what its value needs.

#include "wbXLSXWorksheetRowHandler.h"
#include "wbXMLNodeHandler.h"

#include <memory>

namespace wv {

class TwbXLSXRowScanner;
class TwbXLSXWorksheetReader;

// The rows of sheetData. With a scanner, rows of the common plain shape are read straight
// from the reader's bytes and only the others node by node; both ways end in the same rules.
class TwbXLSXWorksheetRowsHandler final : public TwbXMLNodeHandler {
public:
  TwbXLSXWorksheetRowsHandler(TwbXLSXWorksheetReader& owner, bool scanRows);
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader&) override { return FRowHandler; }
  bool ScanChildren(TwbXmlReader& reader) override;

protected:
  ~TwbXLSXWorksheetRowsHandler() override;

private:
  TwbXMLHandlerRef<TwbXLSXWorksheetRowHandler> FRowHandler;
  std::unique_ptr<TwbXLSXRowScanner> FScanner;
};

} // namespace wv
