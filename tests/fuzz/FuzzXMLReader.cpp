// Reads the bytes as an XML document to its end, once with the reader's defaults and once
// through the dispatch layer with a text handler for every element, asking each node what a
// part reader asks.

#include "Exception.h"
#include "wbExceptions.h"
#include "wbXMLDocumentHandler.h"
#include "wbXMLNodeTextHandler.h"
#include "wbXMLReader.h"

#include <cstddef>
#include <cstdint>

namespace {

class TFuzzHandler : public wv::TwbXMLNodeHandler {
public:
  wv::TwbXMLNodeHandlerPtr CreateHandler(wv::TwbXmlReader& reader) override {
    if (reader.Depth() % 2 == 0)
      return wv::MakeNodeHandler<wv::TwbXMLNodeTextHandler>([](const std::string&) {}, false);
    return wv::MakeNodeHandler<TFuzzHandler>();
  }
  void OnAttributes(wv::TwbXmlReader& reader) override {
    reader.GetAttributeAsInteger("r", 0);
    reader.GetAttributeAsBoolean("s", false);
    reader.GetAttribute("r", "id", "");
    while (reader.MoveToNextAttribute())
      reader.LookupNamespace(reader.Prefix());
  }
};

void ReadPlain(const std::string& bytes) {
  wv::TwbMemoryStream stream(bytes);
  wv::TwbXmlReader reader(stream);
  try {
    while (reader.Read()) {
      reader.ActualValue();
      reader.NamespaceURI();
    }
  } catch (const wv::Exception&) {
  }
}

void Dispatch(const std::string& bytes) {
  wv::TwbMemoryStream stream(bytes);
  wv::TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(bytes.size() % 2 == 0);
  for (const char* name : {"row", "c", "v", "t", "si", "sheet", "x:row"})
    document.Handlers().Add(name, [](wv::TwbXmlReader&) -> wv::TwbXMLNodeHandlerPtr {
      return wv::MakeNodeHandler<TFuzzHandler>();
    });
  // A break in the XML ends the part quietly; the nesting limit fails the load on purpose.
  try {
    document.Run();
  } catch (const wv::EwbXmlNestingLimitException&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadPlain(bytes);
  Dispatch(bytes);
  return 0;
}
