#pragma once

#include "wbCellStyleHandle.h"

namespace wv {

// The style object of a row or column, or of the workbook's default cell style.
class TwbCellStyle {
public:
  explicit TwbCellStyle(TwbCellStyleHandle* handle) : FHandle(handle) {}

  TwbCellStyleHandle* Handle() const noexcept { return FHandle.Get(); }
  void SetHandle(TwbCellStyleHandle* handle) { FHandle = TwbCellStyleRef(handle); }

private:
  TwbCellStyleRef FHandle;
};

} // namespace wv
