#include "SettlementClient.h"

#include "HttpTransport.h"
#include "ServiceAnswerText.h"

#include <algorithm>
#include <utility>

namespace wv {

namespace {

using namespace std::chrono_literals;

constexpr int RequestsPerPeriod = 50;
constexpr auto RatePeriod = 10s;
// A 5xx answer or a broken connection: the pauses grow from one second to half a minute, about
// two minutes in all, so that an outage of the service outlasts no nightly fetch by much.
constexpr int MaxServerErrorAttempts = 9;
// The other-financials service's HTTP 500 for a type without records: asked once more, since
// a real failure rarely repeats at once.
constexpr int EmptyTypeAttempts = 2;
constexpr int MaxTooManyRequestsWaits = 8;
constexpr auto LongestWait = 120s;
// A page count beyond this is not a real statement; it would only hold the fetch for days.
constexpr std::int64_t MaxPages = 10'000;

std::chrono::milliseconds BackOff(int attempt) {
  return std::chrono::milliseconds(1000LL << std::min(attempt, 5));
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The address a redirect moves the API to: what comes before the API's own path when the
// new address keeps it, else the whole address.
std::string MovedTo(const std::string& location) {
  if (location.empty())
    return "(Trendyol nu a spus unde)";
  const std::size_t path = location.find("/integration/");
  return ShownText(path == std::string::npos ? location : location.substr(0, path));
}

// The host of an address, without its scheme.
std::string HostName(const std::string& address) {
  const std::size_t scheme = address.find("://");
  return scheme == std::string::npos ? address : address.substr(scheme + 3);
}

} // namespace

struct TSettlementClient::TRequest {
  std::string Url;
  std::string What; // names the request in messages
  std::string_view TypeName;
  bool First = false;              // a refusal means the type (or the filter) is not served
  bool AnyRefusal = false;         // a request by payment order: any 400 or 404 refuses
  bool NotFoundRefuses = false;    // the other-financials service: any 404 refuses
  bool ServerErrorIsEmpty = false; // the other-financials service's first page
};

TSettlementClient::TSettlementClient(const TMarketplaceCredentials& credentials,
                                     THttpTransport& transport, TMarketplaceClock& clock)
    : FCredentials(credentials), FHost(MarketplaceApiHost(credentials.BaseUrl)),
      FTransport(transport),
      FClock(clock), FHeaders{"User-Agent: " + credentials.SellerId + " - SelfIntegration",
                              "storeFrontCode: " + credentials.StoreFrontCode,
                              "Accept: application/json"} {
  CheckMarketplaceCredentials(credentials);
}

TTypeAnswer TSettlementClient::FetchType(const TFetchedType& type, const TRequestScope& scope,
                                         bool first, std::vector<TSettlementRecord>& records,
                                         const std::function<bool(int page, int pages)>& pageDone) {
  const bool byOrder = !scope.PaymentOrder.empty();
  const bool financials = !type.Settlement();
  const std::string filter =
      byOrder ? "&paymentOrderId=" + scope.PaymentOrder
              : "&startDate=" + std::to_string(scope.From) + "&endDate=" + std::to_string(scope.To);
  const std::string subject = byOrder ? "ordinul de plata " + scope.PaymentOrder
                                      : "startDate " + std::to_string(scope.From);
  std::int64_t pages = 1;
  for (int page = 0; page < pages; ++page) {
    TRequest request;
    request.Url = FHost + "/integration/finance/che/sellers/" + FCredentials.SellerId + "/" +
                  std::string(ServicePath(type.Service)) +
                  "?transactionType=" + std::string(type.Name) + filter +
                  "&page=" + std::to_string(page) + "&size=" + std::to_string(PageSize);
    request.What = "cererea " + std::string(type.Name) + " (" + subject + ", pagina " +
                   std::to_string(page + 1) + ")";
    request.TypeName = type.Name;
    request.First = first && page == 0;
    request.AnyRefusal = byOrder;
    request.NotFoundRefuses = financials;
    request.ServerErrorIsEmpty = financials && page == 0;
    std::string body;
    switch (Request(request, body)) {
    case TOutcome::Refused:
      return TTypeAnswer::Refused;
    case TOutcome::ServerError:
      return TTypeAnswer::ServerError;
    case TOutcome::Body:
      break;
    }
    nlohmann::json answer;
    try {
      answer = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& error) {
      throw EMarketplaceError(Clean("Trendyol a trimis un raspuns JSON invalid la " + request.What +
                                    ": " + error.what()));
    }
    const auto total = answer.is_object() ? answer.find("totalPages") : answer.end();
    const auto content = answer.is_object() ? answer.find("content") : answer.end();
    if (total == answer.end() || !total->is_number_integer() || *total < 0 || *total > MaxPages ||
        content == answer.end() || !content->is_array() ||
        !std::all_of(content->begin(), content->end(),
                     [](const nlohmann::json& item) { return item.is_object(); }))
      throw EMarketplaceError("Raspunsul Trendyol la " + request.What +
                              " nu are forma asteptata (totalPages, content cu obiecte)");
    pages = total->get<std::int64_t>();
    for (nlohmann::json& item : *content)
      records.push_back({type.LogName(), std::move(item)});
    if (pageDone && !pageDone(page + 1, static_cast<int>(std::max<std::int64_t>(pages, 1))))
      throw EAbort();
  }
  return TTypeAnswer::Records;
}

TSettlementClient::TOutcome TSettlementClient::Request(const TRequest& request, std::string& body) {
  int serverErrors = 0, waits = 0;
  for (;;) {
    Pace();
    THttpResponse response;
    try {
      response = FTransport.Get(request.Url, FHeaders);
    } catch (const EHttpTransportError& error) {
      if (++serverErrors < MaxServerErrorAttempts) {
        FClock.Sleep(BackOff(serverErrors - 1));
        continue;
      }
      if (error.Kind() == EHttpTransportError::Unreachable)
        Unreachable(request, serverErrors);
      throw EMarketplaceError(Clean("Legatura cu Trendyol a esuat la " + request.What + " (dupa " +
                                    std::to_string(serverErrors) +
                                    " incercari): " + error.Message()));
    }
    const long status = response.Status;
    if (status == 200) {
      body = std::move(response.Body);
      return TOutcome::Body;
    }
    if (request.First && (status == 400 || status == 404) &&
        (request.AnyRefusal || (status == 404 && request.NotFoundRefuses) ||
         response.Body.find(request.TypeName) != std::string::npos))
      return TOutcome::Refused;
    if (status == 500 && request.ServerErrorIsEmpty && serverErrors == EmptyTypeAttempts - 1)
      return TOutcome::ServerError;
    if (status == 429 && ++waits <= MaxTooManyRequestsWaits) {
      FClock.Sleep(response.RetryAfterSeconds
                       ? std::chrono::milliseconds(std::chrono::seconds(
                             std::min<long>(*response.RetryAfterSeconds, LongestWait.count())))
                       : BackOff(waits - 1));
      continue;
    }
    if (status >= 500 && status <= 599 && ++serverErrors < MaxServerErrorAttempts) {
      FClock.Sleep(BackOff(serverErrors - 1));
      continue;
    }
    if (IsRedirect(status))
      throw EMarketplaceError(
          Clean("Trendyol a raspuns cu HTTP " + std::to_string(status) + " la " + request.What +
                ": adresa API s-a mutat la " + MovedTo(response.Location) +
                ". Treceti noua adresa in adresa_api din tabela trendyol_api_cont"));
    if (status == 401)
      throw EMarketplaceAccessError(
          Clean("Trendyol a refuzat cheia API (HTTP 401 la " + request.What +
                "): cheia API sau secretul API sunt gresite. Verificati api_key si api_secret "
                "din tabela trendyol_api_cont (Trendyol a spus: " +
                ServiceErrorText(response.Body) + ")"));
    throw EMarketplaceError(Clean("Trendyol a raspuns cu HTTP " + std::to_string(status) + " la " +
                                  request.What + ": " + ServiceErrorText(response.Body)));
  }
}

void TSettlementClient::Unreachable(const TRequest& request, int attempts) {
  throw EMarketplaceAccessError(
      Clean("Trendyol (" + HostName(FHost) + ") nu a raspuns la " + request.What + ": dupa " +
            std::to_string(attempts) +
            " incercari conexiunea a expirat sau a fost refuzata. Trendyol refuza conexiunile "
            "din afara Turciei pana cand suportul sau pentru parteneri permite adresa de la "
            "care se conecteaza acest calculator; daca programul nu ruleaza in Turcia, cereti "
            "suportului Trendyol sa permita adresa IP a firmei"));
}

// At most RequestsPerPeriod requests in any RatePeriod: before one more, wait until the
// oldest of the last RequestsPerPeriod has left the period.
void TSettlementClient::Pace() {
  if (FSent.size() == RequestsPerPeriod) {
    const auto ready = FSent.front() + RatePeriod;
    const auto now = FClock.Now();
    if (ready > now)
      FClock.Sleep(std::chrono::ceil<std::chrono::milliseconds>(ready - now));
    FSent.pop_front();
  }
  FSent.push_back(FClock.Now());
}

// Whatever an answer echoes back, the secret does not reach a message.
std::string TSettlementClient::Clean(std::string text) const {
  const std::string& secret = FCredentials.ApiSecret;
  for (std::size_t at = text.find(secret); !secret.empty() && at != std::string::npos;
       at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
  return text;
}

} // namespace wv
