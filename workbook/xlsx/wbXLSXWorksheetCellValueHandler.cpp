/*
 * Passes the text of a v element to the cell handler, which decodes it by the cell's type.
 */
#include "wbXLSXWorksheetCellValueHandler.h"

#include "wbXLSXWorksheetCellHandler.h"
#include "wbXMLReader.h"

namespace wv {

void TwbXLSXWorksheetCellValueHandler::OnAttributes(TwbXmlReader&) {
  FValuePresented = false;
}

TwbXMLNodeHandlerPtr TwbXLSXWorksheetCellValueHandler::CreateHandler(TwbXmlReader& reader) {
  return reader.LocalName() == "is" ? FCell.CreateInlineStringHandler() : nullptr;
}

void TwbXLSXWorksheetCellValueHandler::OnText(TwbXmlReader& reader) {
  FCell.ApplyValue(reader.ActualValue());
  FValuePresented = true;
}

void TwbXLSXWorksheetCellValueHandler::OnEnd() {
  // A v with no text never reaches OnText, so the empty text is applied here and the cell still
  // gets the value that type gives it.
  if (!FValuePresented)
    FCell.ApplyValue({});
}

} // namespace wv
