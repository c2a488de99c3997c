#pragma once
// Runs the pull reader over one package part and hands every element to the handler its
// name selects. A part that is not well-formed reads as a part that ends where its XML
// breaks: a failing Read ends the part quietly, and the handlers of the elements still open
// are released without OnEnd.

#include "wbStream.h"
#include "wbXMLNodeHandler.h"
#include "wbXMLReaderTypes.h"

#include <functional>
#include <memory>

namespace wv {

class TwbXMLDocumentHandler {
public:
  // Over the stream from its position to its end; the caller keeps it alive, or hands it over.
  explicit TwbXMLDocumentHandler(TwbMemoryStream& stream);
  explicit TwbXMLDocumentHandler(std::unique_ptr<TwbMemoryStream> stream);
  TwbXMLDocumentHandler(const TwbXMLDocumentHandler&) = delete;
  TwbXMLDocumentHandler& operator=(const TwbXMLDocumentHandler&) = delete;
  virtual ~TwbXMLDocumentHandler();

  // The entries for elements that have no enclosing handler.
  TwbXMLPrefixNodeHandlers& Handlers() noexcept { return FHandlers; }
  // Comments and insignificant whitespace are not reported; no character limit.
  TwbXmlReaderSettings& Settings() noexcept { return FSettings; }
  // When on, the root element has no handler: its children are looked up in Handlers().
  bool SkipRootNode() const noexcept { return FSkipRootNode; }
  void SetSkipRootNode(bool skip) noexcept { FSkipRootNode = skip; }
  // Told the reader's progress (0 to 100) after each element start.
  void SetOnProgress(std::function<void(int)> onProgress) { FOnProgress = std::move(onProgress); }

  void Run();

protected:
  // The handler of an element without an enclosing handler.
  virtual TwbXMLNodeHandlerPtr CreateRootHandler(TwbXmlReader& reader);

private:
  std::unique_ptr<TwbMemoryStream> FOwnedStream;
  TwbMemoryStream& FStream;
  TwbXMLPrefixNodeHandlers FHandlers;
  TwbXmlReaderSettings FSettings;
  bool FSkipRootNode = false;
  std::function<void(int)> FOnProgress;
};

} // namespace wv
