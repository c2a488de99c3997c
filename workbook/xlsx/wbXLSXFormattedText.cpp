#include "wbXLSXFormattedText.h"

#include "wbTextCase.h"
#include "wbWorkbook.h"
#include "wbXLSXDocumentReader.h"
#include "wbXLSXReader.h"
#include "wbXMLNodeTextHandler.h"
#include "wbXMLReaderUtils.h"

#include <charconv>
#include <cmath>

namespace wv {

namespace {

// "FFRRGGBB" as written in rgb attributes; 0 when it is not hexadecimal.
std::uint32_t ParseArgb(std::string_view text) noexcept {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void SetStyleFlag(TwbFontData& font, TwbFontStyle flag, bool on) {
  font.Style = static_cast<std::uint8_t>(on ? font.Style | flag : font.Style & ~flag);
}

// The raw text of a t element, written straight after the text before it: the last text
// node counts, name-decoded at the end.
class TwbXLSXRawTextHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXRawTextHandler(std::string& target) : FTarget(target) {}
  void OnAttributes(TwbXmlReader&) override { FStart = FTarget.size(); }
  void OnText(TwbXmlReader& reader) override {
    FTarget.resize(FStart);
    FTarget += reader.Value();
  }
  void OnEnd() override {
    // Most texts hold nothing to decode.
    if (FTarget.find("_x", FStart) != std::string::npos)
      FTarget.replace(FStart, std::string::npos,
                      DecodeName(std::string_view(FTarget).substr(FStart)));
  }

private:
  std::string& FTarget;
  std::size_t FStart = 0;
};

} // namespace

TwbXLSXFontHandler::TwbXLSXFontHandler(TwbFontData initial, TOnFont onEnd)
    : FData(std::move(initial)), FOnEnd(std::move(onEnd)) {}

TwbXMLNodeHandlerPtr TwbXLSXFontHandler::CreateHandler(TwbXmlReader& reader) {
  const std::string_view name = reader.LocalName();
  const bool flag = reader.GetAttributeAsBoolean("val", true);
  if (name == "b")
    SetStyleFlag(FData, fsBold, flag);
  else if (name == "i")
    SetStyleFlag(FData, fsItalic, flag);
  else if (name == "strike")
    SetStyleFlag(FData, fsStrikeOut, flag);
  else if (name == "u")
    SetStyleFlag(FData, fsUnderline, reader.GetAttribute("val") != "none");
  else if (name == "charset")
    FData.Charset = reader.GetAttributeAsInteger("val", FData.Charset);
  else if (name == "color" && !reader.GetAttribute("rgb").empty())
    FData.Color = ParseArgb(reader.GetAttribute("rgb"));
  else if (name == "rFont" || name == "name")
    FData.Name = reader.GetAttribute("val");
  else if (name == "sz")
    FData.Size = static_cast<int>(std::lround(reader.GetAttributeAsSingle("val", 11)));
  return nullptr;
}

TwbRef<TwbFontHandle> RegisterFont(TwbFonts& fonts, const TwbFontData& data) {
  TwbRef<TwbFontHandle> font = fonts.Create();
  font->Data() = data;
  return fonts.Add(font);
}

TwbXLSXFormattedTextHandler::TwbXLSXFormattedTextHandler(TwbXLSXReader& owner, TOnString onEnd)
    : FOwner(owner), FOnEnd(std::move(onEnd)),
      FRunHandler(MakeNodeHandler<TwbXMLNodeSkipHandler>(*this)),
      FTextHandler(MakeNodeHandler<TwbXLSXRawTextHandler>(FBuffer)) {}

void TwbXLSXFormattedTextHandler::OnAttributes(TwbXmlReader&) {
  FBuffer.clear();
  FRuns.clear();
}

TwbXMLNodeHandlerPtr TwbXLSXFormattedTextHandler::CreateHandler(TwbXmlReader& reader) {
  const std::string_view name = reader.LocalName();
  if (name == "r")
    return FRunHandler;
  if (name == "t")
    return FTextHandler;
  if (name == "rPr")
    return MakeNodeHandler<TwbXLSXFontHandler>(FOwner.DefaultFontData(),
                                               [this](const TwbFontData& font) { AddRun(font); });
  return nullptr;
}

void TwbXLSXFormattedTextHandler::AddRun(const TwbFontData& font) {
  if (FBuffer.empty() && font == FOwner.DefaultFontData())
    return;
  const int start = static_cast<int>(CodePointCount(FBuffer)) + 1;
  FRuns.push_back({start, RegisterFont(FOwner.Workbook().CellStyles().Fonts(), font)});
}

void TwbXLSXFormattedTextHandler::OnEnd() {
  FOnEnd(FOwner.Workbook().StringTable().Add(FBuffer, std::move(FRuns)));
  FBuffer.clear();
  FRuns.clear();
}

} // namespace wv
