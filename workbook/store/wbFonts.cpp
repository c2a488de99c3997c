#include "wbFonts.h"

#include "wbHashBuffer.h"

namespace wv {

std::uint32_t TwbFontData::Hash() const {
  return HashLittle(Name, (TwbHashBuffer() << Size << Style << Color << Charset).Hash());
}

} // namespace wv
