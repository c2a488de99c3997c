#pragma once
// Cell styles and their parts (fonts, brushes, borders, number formats), each interned in a
// registry of the workbook so that cells with the same look share one handle: the registry of
// cell styles owns those of the parts.

#include "wbBorders.h"
#include "wbBrushes.h"
#include "wbCellStyleHandle.h"
#include "wbFonts.h"
#include "wbFormats.h"

namespace wv {

class TwbCellStyles : public TwbHashTable {
public:
  TwbCellStyles();

  TwbFonts& Fonts() noexcept { return FFonts; }
  TwbBrushes& Brushes() noexcept { return FBrushes; }
  TwbBorders& Borders() noexcept { return FBorders; }
  TwbFormats& Formats() noexcept { return FFormats; }
  // The style every new cell starts with; kept outside the table.
  TwbCellStyleHandle* DefaultStyle() const noexcept { return FDefaultStyle.Get(); }

  // A new, unregistered style; each part left null is the registry's default.
  TwbCellStyleRef CreateStyle(TwbFontHandle* font = nullptr, TwbFormatHandle* format = nullptr,
                              TwbBrushHandle* brush = nullptr,
                              TwbBordersHandle* borders = nullptr) const;
  // The registered style equal to `style`: DefaultStyle when it equals that one.
  TwbCellStyleRef AddStyle(const TwbCellStyleRef& style);
  // The registered style that differs from `style` only in its number format.
  TwbCellStyleRef StyleWithFormat(const TwbCellStyleHandle& style, TwbFormatHandle* format);

private:
  TwbFonts FFonts;
  TwbBrushes FBrushes;
  TwbBorders FBorders;
  TwbFormats FFormats;
  TwbCellStyleRef FDefaultStyle;
};

} // namespace wv
