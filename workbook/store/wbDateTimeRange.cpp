#include "wbDateTimeRange.h"

#include <cmath>

namespace wv {

TDateTime RoundToNineDecimals(TDateTime value) {
  const double scaled = value * 1e9;
  if (std::fabs(scaled) >= 4503599627370496.0) // 2^52: no fraction left to round
    return value;
  // Divided, not multiplied by 1e-9 (which is inexact): a whole day must stay whole, or
  // serial 60 would escape the leap-day correction as 60.000000000000007.
  return std::nearbyint(scaled) / 1e9;
}

} // namespace wv
