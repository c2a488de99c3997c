// wvarnolet-trendyol: the settlement document of a range of days, straight from the
// marketplace's seller API, for scripts and scheduled jobs.
//
//   wvarnolet-trendyol settlements --from YYYY-MM-DD --to YYYY-MM-DD
//
// Prints the document the import would store (every Sale and Return line of the days, in
// the credentials' time zone, written under the user's regional settings); progress goes
// to the standard error. The access comes from the environment, so no secret is typed on
// a command line that others can list:
//   WV_TRENDYOL_SELLER_ID, WV_TRENDYOL_API_KEY, WV_TRENDYOL_API_SECRET   required
//   WV_TRENDYOL_STOREFRONT (RO), WV_TRENDYOL_SELLER_NAME, WV_TRENDYOL_TIME_ZONE
//   (Europe/Istanbul), WV_TRENDYOL_URL (the production address)
// A failure prints its message and exits with 1; wrong arguments exit with 2.

#include "CurlTransport.h"
#include "FormatSettings.h"
#include "MarketplaceSettlements.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: wvarnolet-trendyol settlements --from YYYY-MM-DD --to YYYY-MM-DD\n";

struct TOptions {
  wv::TCalendarDay From, To;
};

std::optional<TOptions> ParseArguments(const std::vector<std::string>& args) {
  if (args.size() != 5 || args[0] != "settlements")
    return std::nullopt;
  std::optional<wv::TCalendarDay> from, to;
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (args[i] == "--from")
      from = wv::ParseCalendarDay(args[i + 1]);
    else if (args[i] == "--to")
      to = wv::ParseCalendarDay(args[i + 1]);
  }
  if (!from || !to)
    return std::nullopt;
  return TOptions{*from, *to};
}

void ReadVariable(const char* name, std::string& value) {
  if (const char* text = std::getenv(name); text && *text)
    value = text;
}

wv::TMarketplaceCredentials EnvironmentCredentials() {
  wv::TMarketplaceCredentials credentials;
  ReadVariable("WV_TRENDYOL_SELLER_ID", credentials.SellerId);
  ReadVariable("WV_TRENDYOL_API_KEY", credentials.ApiKey);
  ReadVariable("WV_TRENDYOL_API_SECRET", credentials.ApiSecret);
  ReadVariable("WV_TRENDYOL_STOREFRONT", credentials.StoreFrontCode);
  ReadVariable("WV_TRENDYOL_SELLER_NAME", credentials.SellerName);
  ReadVariable("WV_TRENDYOL_TIME_ZONE", credentials.TimeZone);
  ReadVariable("WV_TRENDYOL_URL", credentials.BaseUrl);
  wv::CheckMarketplaceCredentials(credentials);
  return credentials;
}

bool ShowProgress(const wv::TSettlementProgress& progress) {
  std::cerr << "fereastra " << progress.Window << "/" << progress.Windows << ", "
            << progress.TransactionType << ", pagina " << progress.Page << "/" << progress.Pages
            << ", " << progress.Lines << " linii\n";
  return true;
}

} // namespace

int main(int argc, char* argv[]) {
  const std::optional<TOptions> options =
      ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << Usage;
    return 2;
  }
  wv::SetFormatSettings(wv::SystemFormatSettings());
  try {
    const wv::TMarketplaceCredentials credentials = EnvironmentCredentials();
    wv::TCurlTransport transport(credentials.ApiKey, credentials.ApiSecret);
    wv::TSystemClock clock;
    const wv::TMarketplaceDocument document = wv::FetchMarketplaceSettlements(
        credentials, transport, clock, options->From, options->To, ShowProgress);
    std::cout << document.Text << '\n';
    std::cout.flush();
  } catch (const std::exception& error) {
    std::cerr << wv::InnermostMessage(error) << '\n';
    return 1;
  }
  return 0;
}
