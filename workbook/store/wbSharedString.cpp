#include "wbSharedString.h"

#include "wbFonts.h"

namespace wv {

std::uint32_t TwbSharedString::HashKey() const {
  return HashLittle(Value(), 0);
}

// Exact equality: texts that differ only in letter case are different texts, and a cell
// must read back the text it was given.
bool TwbSharedString::IsEqual(const TwbHashTableItem& other) const {
  const auto& entry = static_cast<const TwbSharedString&>(other);
  return IsFormatted() == entry.IsFormatted() && Value() == entry.Value();
}

TwbFormattedSharedString::~TwbFormattedSharedString() = default;

bool TwbFormattedSharedString::IsEqual(const TwbHashTableItem& other) const {
  return TwbSharedString::IsEqual(other) &&
         FRuns == static_cast<const TwbFormattedSharedString&>(other).FRuns;
}

} // namespace wv
