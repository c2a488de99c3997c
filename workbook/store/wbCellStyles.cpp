#include "wbCellStyles.h"

namespace wv {

TwbCellStyles::TwbCellStyles()
    : FDefaultStyle(MakeRef<TwbCellStyleHandle>(CreateStyle()->Data(), true)) {}

TwbCellStyleRef TwbCellStyles::CreateStyle(TwbFontHandle* font, TwbFormatHandle* format,
                                           TwbBrushHandle* brush, TwbBordersHandle* borders) const {
  TwbCellStyleData data;
  data.Font = TwbRef(font ? font : FFonts.Default());
  data.DataFormat = TwbFormatRef(format ? format : FFormats.DefaultFormat());
  data.Brush = TwbRef(brush ? brush : FBrushes.Default());
  data.Borders = TwbRef(borders ? borders : FBorders.Default());
  return MakeRef<TwbCellStyleHandle>(std::move(data));
}

TwbCellStyleRef TwbCellStyles::AddStyle(const TwbCellStyleRef& style) {
  if (style->Data() == FDefaultStyle->Data())
    return FDefaultStyle;
  return Intern(style);
}

TwbCellStyleRef TwbCellStyles::StyleWithFormat(const TwbCellStyleHandle& style,
                                               TwbFormatHandle* format) {
  TwbCellStyleData data = style.Data();
  data.DataFormat = TwbFormatRef(format);
  return AddStyle(MakeRef<TwbCellStyleHandle>(std::move(data)));
}

} // namespace wv
