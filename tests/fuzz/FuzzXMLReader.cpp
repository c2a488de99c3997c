// Reads the bytes as an XML document to its end, with the reader's defaults held whole and
// through a small window (which must read the same, to the error and its position), and
// through the dispatch layer with a text handler for every element, asking each node what a
// part reader asks.

#include "FuzzMessage.h"
#include "wbErrors.h"
#include "wbXMLDocumentHandler.h"
#include "wbXMLNodeTextHandler.h"
#include "wbXMLReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Hands the bytes out three at a time.
class TTrickleSource final : public wv::TwbByteSource {
public:
  explicit TTrickleSource(const std::string& bytes) : FBytes(bytes) {}
  std::size_t Read(char* buffer, std::size_t count) override {
    const std::size_t n = std::min({count, std::size_t{3}, FBytes.size() - FAt});
    std::memcpy(buffer, FBytes.data() + FAt, n);
    FAt += n;
    return n;
  }
  int Progress() const noexcept override { return 0; }

private:
  const std::string& FBytes;
  std::size_t FAt = 0;
};

std::string Transcript(wv::TwbXmlReader& reader) {
  std::string out;
  try {
    while (reader.Read())
      out += std::to_string(static_cast<int>(reader.NodeType())) + std::string(reader.Name()) +
             "{" + std::string(reader.NamespaceURI()) + "}" + reader.ActualValue() + "\n";
  } catch (const wv::Exception& error) {
    wv::fuzz::RequireMessage(error);
    out += error.Message();
  }
  return out;
}

void ReadPlain(const std::string& bytes) {
  wv::TwbMemoryStream stream(bytes);
  wv::TwbXmlReader whole(stream);
  TTrickleSource source(bytes);
  wv::TwbXmlReader windowed(source, {}, 5);
  if (Transcript(whole) != Transcript(windowed))
    __builtin_trap();
}

void Dispatch(const std::string& bytes) {
  wv::TwbMemoryStream stream(bytes);
  wv::TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(bytes.size() % 2 == 0);
  for (const char* name : {"row", "c", "v", "t", "si", "sheet", "x:row"})
    document.Handlers().Add(name, [](wv::TwbXmlReader&) -> wv::TwbXMLNodeHandlerPtr {
      return wv::MakeNodeHandler<TFuzzHandler>();
    });
  // A break in the XML ends the part, kept with its message for the load's warnings; the
  // nesting limit fails the load on purpose.
  try {
    document.Run();
  } catch (const wv::EwbXmlNestingLimitException& error) {
    wv::fuzz::RequireMessage(error);
  }
  if (document.Break() && document.Break()->Message.empty())
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadPlain(bytes);
  Dispatch(bytes);
  return 0;
}
