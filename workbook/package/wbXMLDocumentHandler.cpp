#include "wbXMLDocumentHandler.h"

#include "wbErrors.h"

#include <vector>

namespace wv {

namespace {

TwbXmlReaderSettings DocumentSettings() {
  TwbXmlReaderSettings settings;
  settings.IgnoreComments = true;
  settings.IgnoreWhitespace = true;
  return settings;
}

constexpr std::size_t InitialStackCapacity = 16;

// The handlers of the open elements, innermost last; an element without a handler has an
// empty slot. Whatever is still open when the part ends is released innermost first, without
// OnEnd.
class TwbXMLNodeHandlerStack {
public:
  TwbXMLNodeHandlerStack() { FHandlers.reserve(InitialStackCapacity); }
  TwbXMLNodeHandlerStack(const TwbXMLNodeHandlerStack&) = delete;
  TwbXMLNodeHandlerStack& operator=(const TwbXMLNodeHandlerStack&) = delete;
  ~TwbXMLNodeHandlerStack() {
    while (!FHandlers.empty())
      FHandlers.pop_back();
  }
  bool Empty() const noexcept { return FHandlers.empty(); }
  const TwbXMLNodeHandlerPtr& Top() const noexcept { return FHandlers.back(); }
  void Push(TwbXMLNodeHandlerPtr handler) { FHandlers.push_back(std::move(handler)); }
  // Ends the element on top: its handler's OnEnd, then the stack's reference goes.
  void EndElement() {
    if (FHandlers.back())
      FHandlers.back()->OnEnd();
    FHandlers.pop_back();
  }

private:
  std::vector<TwbXMLNodeHandlerPtr> FHandlers;
};

} // namespace

TwbXMLDocumentHandler::TwbXMLDocumentHandler(TwbMemoryStream& stream)
    : FStream(&stream), FSettings(DocumentSettings()) {}

TwbXMLDocumentHandler::TwbXMLDocumentHandler(std::unique_ptr<TwbMemoryStream> stream)
    : FOwnedStream(std::move(stream)), FStream(FOwnedStream.get()), FSettings(DocumentSettings()) {}

TwbXMLDocumentHandler::TwbXMLDocumentHandler(std::unique_ptr<TwbByteSource> source)
    : FSource(std::move(source)), FSettings(DocumentSettings()) {}

TwbXMLDocumentHandler::~TwbXMLDocumentHandler() = default;

TwbXMLNodeHandlerPtr TwbXMLDocumentHandler::CreateRootHandler(TwbXmlReader& reader) {
  return FHandlers.CreateHandler(reader);
}

// The reader's own errors (all of the program's error class) end the part where it stands;
// anything else, out of memory above all, is no statement about the part and goes on, and so
// do the nesting limit, a bound on cost that fails the load, and damaged package data found
// while the part is unpacked.
bool TwbXMLDocumentHandler::ReadNext(TwbXmlReader& reader) {
  try {
    return reader.Read();
  } catch (const EwbXmlNestingLimitException&) {
    throw;
  } catch (const EwbDamagedPackage&) {
    throw;
  } catch (const EwbXmlException& error) {
    FBreak = TwbXMLPartBreak{error.Message(), error.LineNumber(), error.LinePosition()};
  } catch (const Exception& error) {
    FBreak = TwbXMLPartBreak{error.Message()};
  }
  return false;
}

void TwbXMLDocumentHandler::Run() {
  FBreak.reset();
  if (FStream != nullptr) {
    TwbXmlReader reader(*FStream, FSettings);
    if (!reader.InputEmpty())
      ReadAll(reader);
    return;
  }
  if (!FSource)
    return;
  TwbXmlReader reader(*FSource, FSettings);
  // Damage to the package data outweighs whatever the bytes before it made the part do.
  try {
    if (!reader.InputEmpty())
      ReadAll(reader);
  } catch (...) {
    FSource->ReadToEnd();
    throw;
  }
  FSource->ReadToEnd();
}

void TwbXMLDocumentHandler::ReadAll(TwbXmlReader& reader) {
  TwbXMLNodeHandlerStack stack;
  const int handledDepth = FSkipRootNode ? 1 : 0;
  while (ReadNext(reader)) {
    switch (reader.NodeType()) {
    case TwbXmlNodeType::Element: {
      if (reader.Depth() < handledDepth) {
        if (FOnRootAttributes) {
          FOnRootAttributes(reader);
          reader.MoveToElement();
        }
        break;
      }
      TwbXMLNodeHandlerPtr handler;
      if (stack.Empty())
        handler = CreateRootHandler(reader);
      else if (stack.Top())
        handler = stack.Top()->CreateHandler(reader);
      stack.Push(handler);
      if (handler) {
        handler->OnAttributes(reader);
        // A handler that walked the attributes leaves the reader on one.
        reader.MoveToElement();
      }
      if (reader.IsEmptyElement())
        stack.EndElement();
      else if (handler)
        handler->ScanChildren(reader);
      if (FOnProgress)
        FOnProgress(reader.GetProgress());
      break;
    }
    case TwbXmlNodeType::Text:
    case TwbXmlNodeType::SignificantWhitespace:
      if (!stack.Empty() && stack.Top())
        stack.Top()->OnText(reader);
      break;
    case TwbXmlNodeType::EndElement:
      if (reader.Depth() >= handledDepth && !stack.Empty()) {
        stack.EndElement();
        if (!stack.Empty() && stack.Top() && stack.Top()->ScanChildren(reader) && FOnProgress)
          FOnProgress(reader.GetProgress());
      }
      break;
    default:
      break;
    }
  }
}

} // namespace wv
