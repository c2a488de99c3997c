#include "MarketplaceFetch.h"

#include "CurlTransport.h"
#include "Dialogs.h"
#include "MarketplaceSettlementImport.h"
#include "PgConnection.h"

namespace wv {

TMarketplaceFetch::TMarketplaceFetch(TPgConnection& conZud, TMarketplaceFetchWindow& window,
                                     TMarketplaceClock& clock, TTransportFactory transport)
    : FConnection(conZud), FWindow(window), FClock(clock), FTransport(std::move(transport)) {
  if (!FTransport)
    FTransport = [](const TMarketplaceCredentials& credentials) {
      return std::make_unique<TCurlTransport>(credentials.ApiKey, credentials.ApiSecret);
    };
}

void TMarketplaceFetch::Execute(TCalendarDay today) {
  if (!FWindow.LogOpen())
    throw Exception("Apasati butonul \"Cauta\"");
  const TDateParts start = DecodeDateTime(FWindow.StartDate());
  const TMarketplaceCredentials credentials = MarketplaceCredentialsFromTable(FConnection);
  const std::unique_ptr<THttpTransport> transport = FTransport(credentials);
  const TMarketplaceDocument document = FetchMarketplaceSettlements(
      credentials, *transport, FClock, {start.Year, start.Month, start.Day}, today,
      [this](const TSettlementProgress& progress) { return FWindow.ShowProgress(progress); });
  const auto lines = static_cast<std::int64_t>(document.Keys.size());
  FWindow.ShowStoring(lines);
  {
    const TPgWaitScope waiting(FConnection, [this, lines] { FWindow.ShowStoring(lines); });
    TMarketplaceSettlementImport(FConnection).Send(document);
  }
  FWindow.RereadLog();
  ShowInformationBox("Decontarile Trendyol au fost preluate.");
}

} // namespace wv
