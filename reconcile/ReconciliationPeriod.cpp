#include "ReconciliationPeriod.h"

#include "Exception.h"

namespace wv {

TReconciliationPeriod PreviousCalendarMonth(TCalendarDay today) {
  const TCalendarDay last = AddDays({today.Year, today.Month, 1}, -1);
  return {{last.Year, last.Month, 1}, last};
}

void CheckReconciliationPeriod(const TReconciliationPeriod& period) {
  if (period.From > period.To)
    throw Exception("Perioada nu este buna: data de inceput " + ShortDayText(period.From) +
                    " este dupa data de sfarsit " + ShortDayText(period.To));
}

} // namespace wv
