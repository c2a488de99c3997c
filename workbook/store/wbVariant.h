#pragma once
// Values as the cells hand them out (AsVariant) and as formulas compute them.

#include "DateTime.h"
#include "wbFormulaErrors.h"

#include <cstdint>
#include <string>
#include <variant>

namespace wv {

// A currency amount as a whole number of ten-thousandths.
struct TwbCurrency {
  std::int64_t Scaled = 0;
  bool operator==(const TwbCurrency&) const = default;
};

struct TwbDateTimeValue {
  TDateTime Value = 0;
  bool operator==(const TwbDateTimeValue&) const = default;
};

// Null, Boolean, integer, float, text, currency, date-time, error.
using TwbVariant = std::variant<std::monostate, bool, std::int32_t, double, std::string,
                                TwbCurrency, TwbDateTimeValue, TwbFormulaErrorCode>;

} // namespace wv
