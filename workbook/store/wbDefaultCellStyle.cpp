#include "wbDefaultCellStyle.h"

namespace wv {

void TwbDefaultCellStyle::SetHandle(const TwbCellStyleHandle& handle) {
  if (&handle != FStyles.DefaultStyle())
    FStyles.DefaultStyle()->Data() = handle.Data();
}

void TwbDefaultCellStyle::Reset() {
  SetHandle(*FStyles.CreateStyle());
}

} // namespace wv
