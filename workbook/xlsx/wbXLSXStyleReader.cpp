#include "wbXLSXStyleReader.h"

#include "wbWorkbook.h"
#include "wbXLSXColumnWidth.h"
#include "wbXLSXFormattedText.h"
#include "wbXLSXText.h"
#include "wbXMLNodeTextHandler.h"

#include <array>
#include <charconv>

namespace wv {

namespace {

// Whole-number attributes of a cell format: present but not a whole number gives 0.
void ReadIndex(const TwbXmlReader& reader, std::string_view name, std::int32_t& field) {
  std::string_view text;
  if (reader.TryGetAttribute(name, text))
    field = ParseWholeNumber(text).value_or(0);
}

void ReadFlag(const TwbXmlReader& reader, std::string_view name, bool& field) {
  field = reader.GetAttributeAsBoolean(name, field);
}

template <class TEnum, std::size_t N>
void ReadEnum(const TwbXmlReader& reader, std::string_view name,
              const std::array<std::string_view, N>& texts, TEnum& field) {
  std::string_view text;
  if (!reader.TryGetAttribute(name, text))
    return;
  for (std::size_t i = 0; i < N; ++i)
    if (texts[i] == text)
      field = static_cast<TEnum>(i);
}

constexpr std::array<std::string_view, 7> HorizontalAlignments = {
    "general", "left", "center", "right", "fill", "justify", "distributed"};
constexpr std::array<std::string_view, 5> VerticalAlignments = {"top", "center", "bottom",
                                                                "justify", "distributed"};
constexpr std::array<std::string_view, 14> BorderStyles = {"none",
                                                           "thin",
                                                           "medium",
                                                           "dashed",
                                                           "dotted",
                                                           "thick",
                                                           "double",
                                                           "hair",
                                                           "mediumDashed",
                                                           "dashDot",
                                                           "mediumDashDot",
                                                           "dashDotDot",
                                                           "mediumDashDotDot",
                                                           "slantDashDot"};
constexpr std::array<std::string_view, 19> PatternTypes = {
    "none",           "solid",           "mediumGray",    "darkGray",  "lightGray",
    "darkHorizontal", "darkVertical",    "darkDown",      "darkUp",    "darkGrid",
    "darkTrellis",    "lightHorizontal", "lightVertical", "lightDown", "lightUp",
    "lightGrid",      "lightTrellis",    "gray125",       "gray0625"};

std::uint32_t ColorOf(const TwbXmlReader& reader) {
  std::uint32_t value = 0;
  const std::string_view rgb = reader.GetAttribute("rgb");
  std::from_chars(rgb.data(), rgb.data() + rgb.size(), value, 16);
  return value;
}

// One xf element: its attributes, then the alignment and protection children.
class TwbXLSXCellStyleHandler final : public TwbXMLNodeHandler {
public:
  TwbXLSXCellStyleHandler(std::vector<TwbXLSXCellStyle>& target, TwbXLSXCellStyle initial)
      : FTarget(target), FStyle(initial) {}

  void OnAttributes(TwbXmlReader& reader) override {
    ReadFlag(reader, "applyAlignment", FStyle.ApplyAlignment);
    ReadFlag(reader, "applyBorder", FStyle.ApplyBorder);
    ReadFlag(reader, "applyFill", FStyle.ApplyFill);
    ReadFlag(reader, "applyFont", FStyle.ApplyFont);
    ReadFlag(reader, "applyNumberFormat", FStyle.ApplyNumberFormat);
    ReadFlag(reader, "applyProtection", FStyle.ApplyProtection);
    ReadIndex(reader, "borderId", FStyle.BorderId);
    ReadIndex(reader, "fillId", FStyle.FillId);
    ReadIndex(reader, "fontId", FStyle.FontId);
    ReadIndex(reader, "numFmtId", FStyle.NumberFormatId);
  }

  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override {
    const std::string_view name = reader.LocalName();
    if (name == "alignment") {
      ReadEnum(reader, "horizontal", HorizontalAlignments, FStyle.AlignHorz);
      ReadEnum(reader, "vertical", VerticalAlignments, FStyle.AlignVert);
      if (std::string_view text; reader.TryGetAttribute("indent", text))
        FStyle.AlignHorzIndent = ParseWholeNumber(text).value_or(0);
      if (std::string_view text; reader.TryGetAttribute("textRotation", text))
        FStyle.Rotation = ParseWholeNumber(text).value_or(0);
      ReadFlag(reader, "shrinkToFit", FStyle.ShrinkToFit);
      ReadFlag(reader, "wrapText", FStyle.WordWrap);
    } else if (name == "protection") {
      ReadFlag(reader, "locked", FStyle.Locked);
      ReadFlag(reader, "hidden", FStyle.Hidden);
    }
    return nullptr;
  }

  void OnEnd() override { FTarget.push_back(FStyle); }

private:
  std::vector<TwbXLSXCellStyle>& FTarget;
  TwbXLSXCellStyle FStyle;
};

// A fill: its pattern and colours.
class TwbXLSXFillHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXFillHandler(TwbXLSXReader& owner) : FOwner(owner) {}

  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override {
    const std::string_view name = reader.LocalName();
    if (name == "patternFill") {
      FData.Style = sfsPattern;
      ReadEnum(reader, "patternType", PatternTypes, FData.Pattern);
      return MakeNodeHandler<TwbXMLNodeSkipHandler>(*this);
    }
    if (name == "fgColor")
      FData.ForegroundColor = ColorOf(reader);
    else if (name == "bgColor")
      FData.BackgroundColor = ColorOf(reader);
    return nullptr;
  }

  void OnEnd() override {
    TwbBrushes& brushes = FOwner.Workbook().CellStyles().Brushes();
    TwbRef<TwbBrushHandle> brush = brushes.Create();
    brush->Data() = FData;
    FOwner.Fills().push_back(brushes.Add(brush));
  }

private:
  TwbXLSXReader& FOwner;
  TwbBrushData FData;
};

// A border: the line style and colour of its four sides.
class TwbXLSXBorderHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXBorderHandler(TwbXLSXReader& owner) : FOwner(owner) {}

  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override {
    constexpr std::array<std::string_view, 4> Sides = {"left", "top", "right", "bottom"};
    const std::string_view name = reader.LocalName();
    for (std::size_t side = 0; side < Sides.size(); ++side) {
      if (name != Sides[side] && !(side == 0 && name == "start") && !(side == 2 && name == "end"))
        continue;
      ReadEnum(reader, "style", BorderStyles, FData.Styles[side]);
      return MakeNodeHandler<TwbXMLNodeHandler>();
    }
    return nullptr;
  }

  void OnEnd() override {
    TwbBorders& borders = FOwner.Workbook().CellStyles().Borders();
    TwbRef<TwbBordersHandle> handle = borders.Create();
    handle->Data() = FData;
    FOwner.Borders().push_back(borders.Add(handle));
  }

private:
  TwbXLSXReader& FOwner;
  TwbBordersData FData;
};

template <class T>
T* ItemAt(const std::vector<TwbRef<T>>& items, bool apply, std::int32_t index) noexcept {
  return apply && index >= 0 && static_cast<std::size_t>(index) < items.size()
             ? items[static_cast<std::size_t>(index)].Get()
             : nullptr;
}

} // namespace

void TwbXLSXStyleReader::RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) {
  AddCollectionHandler(handlers, "numFmts", "numFmt",
                       [this](TwbXmlReader& reader) { ReadNumberFormat(reader); });
  handlers.Add("fonts", [this](TwbXmlReader&) {
    TwbXMLNodeHandlerPtr fonts = MakeNodeHandler<TwbXMLNodeHandler>();
    fonts->Handlers().Add("font", [this](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
      return MakeNodeHandler<TwbXLSXFontHandler>(TwbFontData(), [this](const TwbFontData& data) {
        // The first font is the workbook's default: runs in that font are plain text.
        if (Owner().Fonts().empty())
          Owner().SetDefaultFontData(data);
        Owner().Fonts().push_back(RegisterFont(Owner().Workbook().CellStyles().Fonts(), data));
      });
    });
    return fonts;
  });
  handlers.Add("fills", [this](TwbXmlReader&) {
    TwbXMLNodeHandlerPtr fills = MakeNodeHandler<TwbXMLNodeHandler>();
    fills->Handlers().AddClass<TwbXLSXFillHandler>("fill", std::ref(Owner()));
    return fills;
  });
  handlers.Add("borders", [this](TwbXmlReader&) {
    TwbXMLNodeHandlerPtr borders = MakeNodeHandler<TwbXMLNodeHandler>();
    borders->Handlers().AddClass<TwbXLSXBorderHandler>("border", std::ref(Owner()));
    return borders;
  });
  for (const bool cellXfs : {false, true})
    handlers.Add(cellXfs ? "cellXfs" : "cellStyleXfs", [this, cellXfs](TwbXmlReader&) {
      TwbXMLNodeHandlerPtr collection = MakeNodeHandler<TwbXMLNodeHandler>();
      collection->Handlers().Add("xf", [this, cellXfs](TwbXmlReader& reader) {
        return CreateCellStyleHandler(reader, cellXfs);
      });
      return collection;
    });
}

void TwbXLSXStyleReader::ReadNumberFormat(TwbXmlReader& reader) {
  TwbFormats& formats = Owner().Workbook().CellStyles().Formats();
  const std::string code(reader.GetAttribute("formatCode"));
  std::int32_t id = reader.GetAttributeAsInteger("numFmtId", -1);
  if (id >= 0 && code.empty()) {
    if (TwbFormatHandle* builtIn = formats.PredefinedFormats().GetFormatHandleByID(id)) {
      Owner().Formats().emplace_back(builtIn);
      return;
    }
  }
  if (id < 0)
    id = formats.PredefinedFormats().GetIDByFormatCode(code);
  Owner().Formats().push_back(formats.AddFormat(code, id));
}

TwbXMLNodeHandlerPtr TwbXLSXStyleReader::CreateCellStyleHandler(TwbXmlReader& reader,
                                                                bool cellXfs) {
  TwbXLSXCellStyle initial;
  if (cellXfs) {
    std::string_view text;
    const std::int32_t xfId =
        reader.TryGetAttribute("xfId", text) ? ParseWholeNumber(text).value_or(-1) : -1;
    if (xfId >= 0 && static_cast<std::size_t>(xfId) < FCellStyleXF.size())
      initial = FCellStyleXF[static_cast<std::size_t>(xfId)];
  }
  return MakeNodeHandler<TwbXLSXCellStyleHandler>(cellXfs ? FCellXF : FCellStyleXF, initial);
}

TwbFormatHandle* TwbXLSXStyleReader::FindNumberFormat(std::int32_t id) const {
  for (const TwbFormatRef& format : Owner().Formats())
    if (format->FormatCodeID() == id)
      return format.Get();
  return Owner().Workbook().CellStyles().Formats().PredefinedFormats().GetFormatHandleByID(id);
}

void TwbXLSXStyleReader::AfterRead() {
  TwbCellStyles& styles = Owner().Workbook().CellStyles();
  for (const TwbXLSXCellStyle& xf : FCellXF) {
    TwbCellStyleRef style = styles.CreateStyle(
        ItemAt(Owner().Fonts(), xf.ApplyFont, xf.FontId), FindNumberFormat(xf.NumberFormatId),
        ItemAt(Owner().Fills(), xf.ApplyFill, xf.FillId),
        ItemAt(Owner().Borders(), xf.ApplyBorder, xf.BorderId));
    TwbCellStyleData& data = style->Data();
    data.AlignHorz = xf.AlignHorz;
    data.AlignHorzIndent = IndentToPixels(xf.AlignHorzIndent);
    data.AlignVert = xf.AlignVert;
    data.Rotation = xf.Rotation;
    data.States = static_cast<std::uint8_t>(
        (xf.Locked ? csLocked : 0) | (xf.Hidden ? csHidden : 0) |
        (xf.ShrinkToFit ? csShrinkToFit : 0) | (xf.WordWrap ? csWordWrap : 0));
    Owner().Styles().push_back(styles.AddStyle(style));
  }
}

} // namespace wv
