#pragma once

#include "wbCellStyleHandle.h"
#include "wbCellStyles.h"

namespace wv {

// The workbook's default cell style: its handle is always CellStyles.DefaultStyle, which
// takes over every property of a handle it is given, so that every cell on the default
// style follows.
class TwbDefaultCellStyle {
public:
  explicit TwbDefaultCellStyle(TwbCellStyles& styles) : FStyles(styles) {}

  TwbCellStyleHandle* Handle() const noexcept { return FStyles.DefaultStyle(); }
  void SetHandle(const TwbCellStyleHandle& handle);
  // Back to the all-defaults style.
  void Reset();

private:
  TwbCellStyles& FStyles;
};

} // namespace wv
