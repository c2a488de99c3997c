#pragma once
// A cell style: alignment, protection and its interned parts (font, number format, brush,
// borders). Cells with the same look share one handle.

#include "wbBorders.h"
#include "wbBrushes.h"
#include "wbFonts.h"
#include "wbFormats.h"

#include <cstdint>

namespace wv {

enum TwbDataAlignHorz : std::uint8_t {
  ssahGeneral,
  ssahLeft,
  ssahCenter,
  ssahRight,
  ssahFill,
  ssahJustify,
  ssahDistributed
};
enum TwbDataAlignVert : std::uint8_t {
  ssavTop,
  ssavCenter,
  ssavBottom,
  ssavJustify,
  ssavDistributed
};
enum TwbCellState : std::uint8_t { csLocked = 1, csHidden = 2, csShrinkToFit = 4, csWordWrap = 8 };

// Everything a cell style says; its parts compare by identity, as they are interned.
struct TwbCellStyleData {
  TwbDataAlignHorz AlignHorz = ssahGeneral;
  std::int32_t AlignHorzIndent = 0;
  TwbDataAlignVert AlignVert = ssavBottom;
  std::int32_t Rotation = 0;
  std::uint8_t States = csLocked; // TwbCellState flags
  TwbRef<TwbFontHandle> Font;
  TwbFormatRef DataFormat;
  TwbRef<TwbBrushHandle> Brush;
  TwbRef<TwbBordersHandle> Borders;
  bool operator==(const TwbCellStyleData& other) const;
  std::uint32_t Hash() const;
};

class TwbCellStyleHandle final : public TwbValueHandle<TwbCellStyleData> {
public:
  TwbCellStyleHandle(TwbCellStyleData data, bool isDefault = false)
      : TwbValueHandle(std::move(data)), FIsDefault(isDefault) {}

  bool IsDefault() const noexcept { return FIsDefault; }
  TwbFormatHandle* DataFormat() const noexcept { return Data().DataFormat.Get(); }

private:
  bool FIsDefault;
};

using TwbCellStyleRef = TwbRef<TwbCellStyleHandle>;

} // namespace wv
