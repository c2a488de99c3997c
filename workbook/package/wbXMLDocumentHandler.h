#pragma once
// Runs the pull reader over one package part and hands every element to the handler its
// name selects. A part that is not well-formed is read as far as its XML goes: the reader's
// error ends the part, the handlers of the elements still open are released without OnEnd,
// and the error is kept for the caller to report (a load must not pass a damaged part off as
// a whole one). Any other failure (a handler's, out of memory) leaves Run. A part read from a
// byte source is read to its end in any case, so that damage to its package data (a CRC-32
// mismatch) fails the load whatever its XML did first.

#include "wbByteSource.h"
#include "wbStream.h"
#include "wbXMLNodeHandler.h"
#include "wbXMLReaderTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wv {

// Where the XML of a part broke: the reader's message, and the line and position it gives
// (0 when the reader's error carries none).
struct TwbXMLPartBreak {
  std::string Message;
  int LineNumber = 0;
  int LinePosition = 0;
};

class TwbXMLDocumentHandler {
public:
  // Over the stream from its position to its end; the caller keeps it alive, or hands it over.
  explicit TwbXMLDocumentHandler(TwbMemoryStream& stream);
  explicit TwbXMLDocumentHandler(std::unique_ptr<TwbMemoryStream> stream);
  // Over a source read in pieces; nullptr reads as an empty part.
  explicit TwbXMLDocumentHandler(std::unique_ptr<TwbByteSource> source);
  TwbXMLDocumentHandler(const TwbXMLDocumentHandler&) = delete;
  TwbXMLDocumentHandler& operator=(const TwbXMLDocumentHandler&) = delete;
  virtual ~TwbXMLDocumentHandler();

  // The entries for elements that have no enclosing handler.
  TwbXMLPrefixNodeHandlers& Handlers() noexcept { return FHandlers; }
  // Comments and insignificant whitespace are not reported; no character limit.
  TwbXmlReaderSettings& Settings() noexcept { return FSettings; }
  // When on, the root element has no handler: its children are looked up in Handlers().
  void SetSkipRootNode(bool skip) noexcept { FSkipRootNode = skip; }
  // Told the start tag of a skipped root element.
  void SetOnRootAttributes(std::function<void(TwbXmlReader&)> onRoot) {
    FOnRootAttributes = std::move(onRoot);
  }
  // Told the reader's progress (0 to 100) after each element start.
  void SetOnProgress(std::function<void(int)> onProgress) { FOnProgress = std::move(onProgress); }

  void Run();
  // The reader's error that ended the last Run early; none when the part was read whole.
  const std::optional<TwbXMLPartBreak>& Break() const noexcept { return FBreak; }

protected:
  // The handler of an element without an enclosing handler.
  virtual TwbXMLNodeHandlerPtr CreateRootHandler(TwbXmlReader& reader);

private:
  bool ReadNext(TwbXmlReader& reader);
  void ReadAll(TwbXmlReader& reader);

  std::unique_ptr<TwbMemoryStream> FOwnedStream;
  TwbMemoryStream* FStream = nullptr;
  std::unique_ptr<TwbByteSource> FSource;
  TwbXMLPrefixNodeHandlers FHandlers;
  TwbXmlReaderSettings FSettings;
  bool FSkipRootNode = false;
  std::function<void(int)> FOnProgress;
  std::function<void(TwbXmlReader&)> FOnRootAttributes;
  std::optional<TwbXMLPartBreak> FBreak;
};

} // namespace wv
