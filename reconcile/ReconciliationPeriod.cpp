#include "ReconciliationPeriod.h"

#include "Exception.h"

#include <cmath>

namespace wv {

TReconciliationPeriod PreviousCalendarMonth(TDateTime today) {
  const TDateParts parts = DecodeDateTime(today);
  const TDateTime firstOfThisMonth = EncodeDate(parts.Year, parts.Month, 1);
  const TDateParts last = DecodeDateTime(firstOfThisMonth - 1);
  return {EncodeDate(last.Year, last.Month, 1), firstOfThisMonth - 1};
}

void CheckReconciliationPeriod(const TReconciliationPeriod& period) {
  if (std::floor(period.From) > std::floor(period.To))
    throw Exception("Perioada nu este buna: data de inceput " +
                    FormatDateTime(FormatSettings().ShortDateFormat, period.From) +
                    " este dupa data de sfarsit " +
                    FormatDateTime(FormatSettings().ShortDateFormat, period.To));
}

} // namespace wv
