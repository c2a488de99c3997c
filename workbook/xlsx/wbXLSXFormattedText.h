#pragma once
// Formatted text: the content of a shared string (si) or an inline string (is). Runs are
// transparent, t texts are taken raw and name-decoded, run properties become fonts, and
// every other child (phonetic runs among them) is skipped with its text.

#include "wbFonts.h"
#include "wbSharedString.h"
#include "wbXMLNodeHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace wv {

class TwbXLSXReader;

// Reads the children of a font element (or run properties) into a font's data.
class TwbXLSXFontHandler final : public TwbXMLNodeHandler {
public:
  using TOnFont = std::function<void(const TwbFontData& font)>;

  TwbXLSXFontHandler(TwbFontData initial, TOnFont onEnd);
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;
  void OnEnd() override { FOnEnd(FData); }

private:
  TwbFontData FData;
  TOnFont FOnEnd;
};

// The registered font of the data.
TwbRef<TwbFontHandle> RegisterFont(TwbFonts& fonts, const TwbFontData& data);

// One handler can serve every si (or is) element of a part: each start tag begins a new text,
// and the text's buffer keeps its room from one to the next.
class TwbXLSXFormattedTextHandler final : public TwbXMLNodeHandler {
public:
  using TOnString = std::function<void(TwbSharedStringRef string)>;

  TwbXLSXFormattedTextHandler(TwbXLSXReader& owner, TOnString onEnd);
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;
  // Adds the text and its runs to the workbook's string table and hands the entry on.
  void OnEnd() override;

private:
  void AddRun(const TwbFontData& font);

  TwbXLSXReader& FOwner;
  TOnString FOnEnd;
  std::string FBuffer;
  TwbFormattedStringRuns FRuns;
  TwbXMLNodeHandlerPtr FRunHandler;
  TwbXMLNodeHandlerPtr FTextHandler;
};

} // namespace wv
