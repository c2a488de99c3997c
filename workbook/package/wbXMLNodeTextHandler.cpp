#include "wbXMLNodeTextHandler.h"

#include "wbXMLReaderUtils.h"

namespace wv {

void TwbXMLNodeTextHandler::OnText(TwbXmlReader& reader) {
  if (FIgnoreSpaceControl)
    FText.assign(reader.Value());
  else
    FText = reader.ActualValue();
}

void TwbXMLNodeTextHandler::OnEnd() {
  FTextProc(DecodeName(FText));
}

TwbXMLNodeHandlerPtr TwbXMLNodeSkipHandler::CreateHandler(TwbXmlReader& reader) {
  return FOwnerHandler.CreateHandler(reader);
}

} // namespace wv
