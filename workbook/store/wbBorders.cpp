#include "wbBorders.h"

#include "wbHashBuffer.h"

namespace wv {

std::uint32_t TwbBordersData::Hash() const {
  return (TwbHashBuffer() << Styles << Colors).Hash();
}

} // namespace wv
