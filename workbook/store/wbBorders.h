#pragma once
// Borders: the border part of a cell style, interned in the workbook's registry of borders.

#include "wbHandleRegistry.h"
#include "wbValueHandle.h"

#include <array>
#include <cstdint>

namespace wv {

enum TwbBorder : std::uint8_t { bLeft, bTop, bRight, bBottom };

struct TwbBordersData {
  std::array<std::uint8_t, 4> Styles{};  // per TwbBorder; 0: none
  std::array<std::uint32_t, 4> Colors{}; // 0: automatic
  bool operator==(const TwbBordersData&) const = default;
  std::uint32_t Hash() const;
};

class TwbBordersHandle final : public TwbValueHandle<TwbBordersData> {
  using TwbValueHandle::TwbValueHandle;
};

using TwbBorders = TwbHandleRegistry<TwbBordersHandle>;

} // namespace wv
