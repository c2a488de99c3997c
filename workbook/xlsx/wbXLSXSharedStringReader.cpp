#include "wbXLSXSharedStringReader.h"

#include "wbXLSXFormattedText.h"

namespace wv {

void TwbXLSXSharedStringReader::RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) {
  handlers.Add("si", [this](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
    return MakeNodeHandler<TwbXLSXFormattedTextHandler>(Owner(), [this](TwbSharedStringRef text) {
      Owner().SharedStrings().push_back(std::move(text));
    });
  });
}

} // namespace wv
