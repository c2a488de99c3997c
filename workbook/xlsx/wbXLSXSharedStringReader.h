#pragma once
// The shared-string part: one entry of the reader's SharedStrings per si element, in order,
// so an si's position is the index cells refer to.

#include "wbXLSXDocumentReader.h"

namespace wv {

class TwbXLSXSharedStringReader final : public TwbXLSXCustomDocumentReader {
public:
  TwbXLSXSharedStringReader(TwbXLSXReader& owner, std::string fileName)
      : TwbXLSXCustomDocumentReader(owner, std::move(fileName)) {}

protected:
  // Makes room for the entries the root's uniqueCount announces, within bounds.
  void OnRootAttributes(TwbXmlReader& reader) override;
  void RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) override;
};

} // namespace wv
