#pragma once
// Brushes: the fill part of a cell style, interned in the workbook's registry of brushes.

#include "wbHandleRegistry.h"
#include "wbValueHandle.h"

#include <cstdint>

namespace wv {

enum TwbFillStyle : std::uint8_t { sfsSolid, sfsPattern };

struct TwbBrushData {
  TwbFillStyle Style = sfsSolid;
  std::uint8_t Pattern = 0;
  std::uint32_t BackgroundColor = 0; // 0: none
  std::uint32_t ForegroundColor = 0;
  bool operator==(const TwbBrushData&) const = default;
  std::uint32_t Hash() const;
};

class TwbBrushHandle final : public TwbValueHandle<TwbBrushData> {
  using TwbValueHandle::TwbValueHandle;
};

using TwbBrushes = TwbHandleRegistry<TwbBrushHandle>;

} // namespace wv
