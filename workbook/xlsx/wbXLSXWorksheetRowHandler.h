#pragma once
// A row element of a worksheet: the row it makes, whose cells one cell handler reads.

#include "wbXLSXWorksheetAttributes.h"
#include "wbXLSXWorksheetCellHandler.h"
#include "wbXMLNodeHandler.h"

namespace wv {

class TwbRow;
class TwbXLSXWorksheetReader;

class TwbXLSXWorksheetRowHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetRowHandler(TwbXLSXWorksheetReader& owner);
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;

  // A row element starts; whether it made a row (its cells are skipped when not).
  bool Open(const TwbXLSXRowAttributes& attributes);
  TwbXLSXWorksheetCellHandler& Cells() noexcept { return *FCellHandler; }

private:
  TwbXLSXWorksheetReader& FOwner;
  TwbRow* FRow = nullptr;
  TwbXMLHandlerRef<TwbXLSXWorksheetCellHandler> FCellHandler;
};

} // namespace wv
