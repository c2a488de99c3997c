#pragma once
// The v element of a worksheet cell: its text is the cell's value, read by the cell's type.

#include "wbXMLNodeHandler.h"

namespace wv {

class TwbXLSXWorksheetCellHandler;

class TwbXLSXWorksheetCellValueHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetCellValueHandler(TwbXLSXWorksheetCellHandler& cell) : FCell(cell) {}
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;
  void OnText(TwbXmlReader& reader) override;
  void OnEnd() override;

private:
  TwbXLSXWorksheetCellHandler& FCell;
  bool FValuePresented = false;
};

} // namespace wv
