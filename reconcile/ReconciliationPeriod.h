#pragma once
// The period of a reconciliation: whole days, both ends included, of the lines' payment
// dates. By default the previous calendar month, the one a month-end closes.

#include "DateTime.h"

namespace wv {

struct TReconciliationPeriod {
  TDateTime From = 0;
  TDateTime To = 0;
};

// The calendar month before the one `today` falls in.
TReconciliationPeriod PreviousCalendarMonth(TDateTime today);

// Fails, saying why, for a period that ends before it starts.
void CheckReconciliationPeriod(const TReconciliationPeriod& period);

} // namespace wv
