#include "wbNumberFormat.h"

#include "wbDateTimeRange.h"
#include "wbNumberFormatParser.h"

#include <cmath>

namespace wv {

TwbNumberFormat::TwbNumberFormat(std::string_view code, int id)
    : FFormat(TwbNumberFormatParser::Parse(code, id).value_or(TwbNumberFormatCode{})) {}

const TwbNumberFormat& TwbFormatHandle::Formatter() const {
  if (const TwbNumberFormat* ready = FFormatter.load(std::memory_order_acquire))
    return *ready;
  auto built = std::make_unique<TwbNumberFormat>(FFormatCode, FFormatCodeID);
  TwbNumberFormat* expected = nullptr;
  // A caller that loses the race keeps the winner's parse and drops its own.
  if (FFormatter.compare_exchange_strong(expected, built.get(), std::memory_order_acq_rel))
    return *built.release();
  return *expected;
}

TwbNumberKind TwbFormatHandle::NumberKind(double value) const {
  if (!std::isfinite(value))
    return nkNumber;
  const TwbNumberFormat& format = Formatter();
  if (format.IsTimeFormat())
    return nkTime;
  if (format.ValueType() == nftDateTime && value >= 0 && value <= wbMaxDateTime)
    return nkDateTime;
  return nkNumber;
}

TwbFormatHandle::~TwbFormatHandle() {
  std::unique_ptr<TwbNumberFormat> owned(FFormatter.load());
}

std::uint32_t TwbFormatHandle::HashKey() const {
  return HashLittle(FFormatCode, static_cast<std::uint32_t>(FFormatCodeID));
}

bool TwbFormatHandle::IsEqual(const TwbHashTableItem& other) const {
  const auto& format = static_cast<const TwbFormatHandle&>(other);
  return FFormatCodeID == format.FFormatCodeID && FFormatCode == format.FFormatCode;
}

} // namespace wv
