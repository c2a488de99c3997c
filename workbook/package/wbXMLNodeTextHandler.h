#pragma once
// Two ready-made element handlers: one that hands an element's text to a callback, and one
// that passes over a wrapper element while its children are handled by the wrapper's owner.

#include "wbXMLNodeHandler.h"

#include <string>

namespace wv {

class TwbXMLNodeTextHandler : public TwbXMLNodeHandler {
public:
  TwbXMLNodeTextHandler(TwbXMLNodeHandlerTextProc textProc, bool ignoreSpaceControl)
      : FTextProc(std::move(textProc)), FIgnoreSpaceControl(ignoreSpaceControl) {}

  // Each text node replaces what came before: of text split by a child element, a comment or
  // a CDATA section only the last piece counts.
  void OnText(TwbXmlReader& reader) override;
  // Calls back once, with the collected text name-decoded (empty when none arrived).
  void OnEnd() override;

  bool IgnoreSpaceControl() const noexcept { return FIgnoreSpaceControl; }

private:
  TwbXMLNodeHandlerTextProc FTextProc;
  bool FIgnoreSpaceControl;
  std::string FText;
};

// The owner handler is the one of an enclosing element, so it outlives the wrapper; holding
// no reference to it keeps an owner whose table makes skip handlers from owning itself.
class TwbXMLNodeSkipHandler : public TwbXMLNodeHandler {
public:
  explicit TwbXMLNodeSkipHandler(TwbXMLNodeHandler& ownerHandler) : FOwnerHandler(ownerHandler) {}

  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;

private:
  TwbXMLNodeHandler& FOwnerHandler;
};

} // namespace wv
