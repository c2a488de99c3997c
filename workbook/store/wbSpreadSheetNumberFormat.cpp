#include "wbSpreadSheetNumberFormat.h"

#include "wbDateTimeRange.h"
#include "wbSpreadSheetNumberFormatParser.h"

#include <cmath>

namespace wv {

TwbSpreadSheetNumberFormat::TwbSpreadSheetNumberFormat(std::string_view code, int id)
    : FFormat(TwbNumberFormatParser::Parse(code, id).value_or(TwbNumberFormatCode{})) {}

const TwbSpreadSheetNumberFormat& TwbSpreadSheetFormatHandle::Formatter() const {
  if (const TwbSpreadSheetNumberFormat* ready = FFormatter.load(std::memory_order_acquire))
    return *ready;
  auto built = std::make_unique<TwbSpreadSheetNumberFormat>(FFormatCode, FFormatCodeID);
  TwbSpreadSheetNumberFormat* expected = nullptr;
  // A caller that loses the race keeps the winner's parse and drops its own.
  if (FFormatter.compare_exchange_strong(expected, built.get(), std::memory_order_acq_rel))
    return *built.release();
  return *expected;
}

TwbNumberKind TwbSpreadSheetFormatHandle::NumberKind(double value) const {
  if (!std::isfinite(value))
    return nkNumber;
  const TwbSpreadSheetNumberFormat& format = Formatter();
  if (format.IsTimeFormat())
    return nkTime;
  if (format.ValueType() == nftDateTime && value >= 0 && value <= wbMaxDateTime)
    return nkDateTime;
  return nkNumber;
}

TwbSpreadSheetFormatHandle::~TwbSpreadSheetFormatHandle() {
  std::unique_ptr<TwbSpreadSheetNumberFormat> owned(FFormatter.load());
}

std::uint32_t TwbSpreadSheetFormatHandle::HashKey() const {
  return HashLittle(FFormatCode, static_cast<std::uint32_t>(FFormatCodeID));
}

bool TwbSpreadSheetFormatHandle::IsEqual(const TwbHashTableItem& other) const {
  const auto& format = static_cast<const TwbSpreadSheetFormatHandle&>(other);
  return FFormatCodeID == format.FFormatCodeID && FFormatCode == format.FFormatCode;
}

} // namespace wv
