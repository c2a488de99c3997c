#include "MarketplaceFetch.h"

#include "Dialogs.h"

namespace wv {

TMarketplaceFetch::TMarketplaceFetch(TPgConnection& conZud, TMarketplaceFetchWindow& window,
                                     TMarketplaceClock& clock, TTransportFactory transport)
    : FConnection(conZud), FWindow(window), FClock(clock), FTransport(std::move(transport)) {}

void TMarketplaceFetch::Execute(TCalendarDay today) {
  RequireReadLog(FWindow);
  const TDateParts start = DecodeDateTime(FWindow.StartDate());
  ImportMarketplaceSettlements(
      FConnection, FTransport, FClock, {start.Year, start.Month, start.Day}, today,
      {[this](const TSettlementProgress& progress) { return FWindow.ShowProgress(progress); },
       [this](std::int64_t lines) { FWindow.ShowStoring(lines); }});
  FWindow.ReRead();
  ShowInformationBox("Decontarile Trendyol au fost preluate.");
}

} // namespace wv
