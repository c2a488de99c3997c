#pragma once
// The period of a reconciliation: whole days, both ends included, of the lines' payment
// dates. By default the previous calendar month, the one a month-end closes.

#include "Calendar.h"

namespace wv {

struct TReconciliationPeriod {
  TCalendarDay From;
  TCalendarDay To;
};

// The calendar month before the one `today` falls in.
TReconciliationPeriod PreviousCalendarMonth(TCalendarDay today);

// Fails, saying why, for a period that ends before it starts.
void CheckReconciliationPeriod(const TReconciliationPeriod& period);

} // namespace wv
