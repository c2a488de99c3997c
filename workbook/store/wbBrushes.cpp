#include "wbBrushes.h"

#include "wbHashBuffer.h"

namespace wv {

std::uint32_t TwbBrushData::Hash() const {
  return (TwbHashBuffer() << Style << Pattern << BackgroundColor << ForegroundColor).Hash();
}

} // namespace wv
