// wvarnolet-trendyol: the settlement lines of a range of days, straight from the
// marketplace's seller API, for scripts and scheduled jobs (the usage in
// wvarnoletTrendyolArgs.cpp).
//
//   settlements  prints the document an import would store; the access comes from the
//                environment, so no secret is typed on a command line that others can list
//   import       stores the lines in the company database through the import of the
//                window, the connection from the PostgreSQL environment and the access from
//                the company's trendyol_api_cont row
//
// Progress goes to the standard error. A failure prints its message and exits with 1;
// wrong arguments print the usage and exit with 2.

#include "CurlTransport.h"
#include "FormatSettings.h"
#include "MarketplaceSettlementImport.h"
#include "PgEnvironment.h"
#include "SchemaCheck.h"
#include "ToolCommandLine.h"
#include "wvarnoletTrendyolArgs.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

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
  // The records carry no seller name: without this one, every line would have none.
  if (credentials.SellerName.empty())
    throw wv::Exception("Lipseste WV_TRENDYOL_SELLER_NAME: fara el fiecare linie ar avea "
                        "campul sellerName gol");
  return credentials;
}

bool ShowProgress(const wv::TSettlementProgress& progress) {
  std::cerr << wv::FetchStageText(progress) << ", " << progress.TransactionType << ", pagina "
            << progress.Page << "/" << progress.Pages << ", " << progress.Lines << " linii\n";
  return true;
}

void PrintSettlements(const wv::TTrendyolToolCall& call) {
  const wv::TMarketplaceCredentials credentials = EnvironmentCredentials();
  wv::TCurlTransport transport(credentials.ApiKey, credentials.ApiSecret);
  wv::TSystemClock clock;
  const wv::TMarketplaceDocument document = wv::FetchMarketplaceSettlements(
      credentials, transport, clock, call.From, call.To, {}, ShowProgress);
  if (document.LinesFailure)
    throw wv::Exception(*document.LinesFailure);
  std::cout << document.Text << '\n';
}

// The counts of what was stored go to the standard output; a part that was not stored makes
// the call fail, after the counts of the part that was.
void Import(const wv::TTrendyolToolCall& call) {
  wv::TPgConnection connection(wv::PgEnvironmentSettings());
  wv::RequireProgramSchema(connection); // before a single window is fetched
  wv::TSystemClock clock;
  const wv::TMarketplaceImportResult result = wv::ImportMarketplaceSettlements(
      connection, {}, clock, call.From, call.To, {ShowProgress, {}});
  if (const std::string summary = wv::ImportSummaryText(result); !summary.empty())
    std::cout << summary << '\n';
  if (result.Failed())
    throw wv::Exception(wv::ImportFailureText(result));
}

} // namespace

int main(int argc, char* argv[]) {
  const wv::TTrendyolToolCall call =
      wv::ParseTrendyolArguments(std::vector<std::string>(argv + 1, argv + argc), wv::LocalToday());
  if (const std::optional<int> status = wv::AnswerToolCall(
          call.Action, call.Error, "wvarnolet-trendyol", wv::TrendyolUsage, std::cout, std::cerr))
    return *status;
  wv::SetFormatSettings(wv::SystemFormatSettings());
  try {
    if (call.Command == wv::TTrendyolToolCall::Import)
      Import(call);
    else
      PrintSettlements(call);
    std::cout.flush();
  } catch (const std::exception& error) {
    std::cerr << wv::InnermostMessage(error) << '\n';
    return 1;
  }
  return 0;
}
