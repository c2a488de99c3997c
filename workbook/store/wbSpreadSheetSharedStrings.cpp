#include "wbSpreadSheetSharedStrings.h"

#include "wbSpreadSheetCoreStyles.h"

namespace wv {

std::uint32_t TwbSpreadSheetSharedString::HashKey() const {
  return HashLittle(FValue, 0);
}

// Exact equality: texts that differ only in letter case are different texts, and a cell
// must read back the text it was given.
bool TwbSpreadSheetSharedString::IsEqual(const TwbHashTableItem& other) const {
  const auto& entry = static_cast<const TwbSpreadSheetSharedString&>(other);
  return IsFormatted() == entry.IsFormatted() && FValue == entry.FValue;
}

TwbSpreadSheetFormattedSharedString::~TwbSpreadSheetFormattedSharedString() = default;

bool TwbSpreadSheetFormattedSharedString::IsEqual(const TwbHashTableItem& other) const {
  return TwbSpreadSheetSharedString::IsEqual(other) &&
         FRuns == static_cast<const TwbSpreadSheetFormattedSharedString&>(other).FRuns;
}

TwbSharedStringRef TwbSpreadSheetSharedStringTable::Add(std::string text) {
  return Intern(MakeRef<TwbSpreadSheetSharedString>(std::move(text)));
}

} // namespace wv
