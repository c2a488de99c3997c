#include "MarketplaceFetch.h"

#include "Dialogs.h"
#include "LogSession.h"

namespace wv {

TMarketplaceFetch::TMarketplaceFetch(TPgConnection& conZud, TLogSession& log,
                                     TMarketplaceFetchWindow& window, TMarketplaceClock& clock,
                                     TTransportFactory transport)
    : FConnection(conZud), FLog(log), FWindow(window), FClock(clock),
      FTransport(std::move(transport)) {}

void TMarketplaceFetch::Execute(TCalendarDay today) {
  FLog.RequireRead();
  const TMarketplaceImportResult result = ImportMarketplaceSettlements(
      FConnection, FTransport, FClock, FWindow.StartDate(), today,
      {[this](const TSettlementProgress& progress) { return FWindow.ShowProgress(progress); },
       [this](std::int64_t lines) { FWindow.ShowStoring(lines); }});
  FWindow.ShowStored();
  FLog.Read();
  const std::string summary = ImportSummaryText(result);
  if (result.Failed())
    ShowErrorBox(ImportFailureText(result) + (summary.empty() ? "" : "\n\n" + summary));
  else
    ShowInformationBox("Decontarile Trendyol au fost preluate.\n\n" + summary);
}

} // namespace wv
