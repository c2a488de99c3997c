#include "SettlementClient.h"

#include "HttpTransport.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace wv {

namespace {

using namespace std::chrono_literals;

constexpr int RequestsPerPeriod = 50;
constexpr auto RatePeriod = 10s;
constexpr int MaxServerErrorAttempts = 4; // a 5xx answer or a broken connection
constexpr int MaxTooManyRequestsWaits = 8;
constexpr auto LongestWait = 120s;
// A page count beyond this is not a real statement; it would only hold the fetch for days.
constexpr std::int64_t MaxPages = 10'000;
constexpr std::size_t MaxErrorTextBytes = 300;

std::chrono::milliseconds BackOff(int attempt) {
  return std::chrono::milliseconds(1000LL << std::min(attempt, 5));
}

// A text from the answer as a message can show it: at most MaxErrorTextBytes, never ending
// inside a UTF-8 sequence (PostgreSQL and the error box want whole characters), control
// characters as blanks.
std::string Shown(const std::string& text) {
  std::string shown = text.substr(0, std::min(text.size(), MaxErrorTextBytes));
  while (shown.size() < text.size() && !shown.empty() &&
         (static_cast<unsigned char>(text[shown.size()]) & 0xC0) == 0x80)
    shown.pop_back();
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20)
      c = ' ';
  return shown;
}

// The service's own words from an error body: its "message", the first of its "errors",
// or its "exception"; a body that is not such JSON is shown as it came, shortened.
std::string ServiceErrorText(const std::string& body) {
  const nlohmann::json error = nlohmann::json::parse(body, nullptr, false);
  if (error.is_object()) {
    if (const auto it = error.find("message"); it != error.end() && it->is_string())
      return it->get<std::string>();
    if (const auto it = error.find("errors");
        it != error.end() && it->is_array() && !it->empty() && it->front().is_object()) {
      const nlohmann::json& first = it->front();
      if (const auto m = first.find("message"); m != first.end() && m->is_string())
        return m->get<std::string>();
    }
    if (const auto it = error.find("exception"); it != error.end() && it->is_string())
      return it->get<std::string>();
  }
  const std::string text = Shown(body);
  return text.empty() ? "(fara text)" : text;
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
  return Shown(path == std::string::npos ? location : location.substr(0, path));
}

} // namespace

TSettlementClient::TSettlementClient(const TMarketplaceCredentials& credentials,
                                     THttpTransport& transport, TMarketplaceClock& clock)
    : FCredentials(credentials), FHost(MarketplaceApiHost(credentials.BaseUrl)),
      FTransport(transport),
      FClock(clock), FHeaders{"User-Agent: " + credentials.SellerId + " - SelfIntegration",
                              "storeFrontCode: " + credentials.StoreFrontCode,
                              "Accept: application/json"} {
  CheckMarketplaceCredentials(credentials);
}

std::vector<TSettlementRecord>
TSettlementClient::Fetch(std::int64_t from, std::int64_t to,
                         const std::function<bool(const TSettlementProgress&)>& progress) {
  if (to < from)
    throw EMarketplaceError("Data de inceput este dupa data de sfarsit");
  std::vector<std::pair<std::int64_t, std::int64_t>> windows;
  for (std::int64_t start = from;; start += WindowMilliseconds) {
    // Unsigned, the distance cannot overflow whatever the range.
    const bool last =
        static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(start) < WindowMilliseconds;
    windows.emplace_back(start, last ? to : start + WindowMilliseconds - 1);
    if (last)
      break;
  }
  std::vector<TSettlementRecord> records;
  TSettlementProgress state;
  state.Windows = static_cast<int>(windows.size());
  std::size_t lines = 0;
  bool financials = true;     // the storefront has the other-financials service
  bool firstFinancial = true; // its first request is still to come
  for (std::size_t w = 0; w < windows.size(); ++w) {
    for (const TFetchedType& type : FetchedTypes) {
      if (!type.Settlement && !financials)
        continue;
      std::int64_t pages = 1;
      for (int page = 0; page < pages; ++page) {
        const bool missing = !type.Settlement && std::exchange(firstFinancial, false);
        nlohmann::json answer = GetPage(type, windows[w].first, windows[w].second, page, missing);
        if (answer.is_null()) {
          financials = false;
          break;
        }
        pages = answer["totalPages"].get<std::int64_t>();
        for (nlohmann::json& item : answer["content"])
          records.push_back({type.Name, std::move(item)});
        if (type.Settlement)
          lines += answer["content"].size();
        state = {static_cast<int>(w) + 1,
                 state.Windows,
                 type.Name,
                 page + 1,
                 static_cast<int>(std::max<std::int64_t>(pages, 1)),
                 lines};
        if (progress && !progress(state))
          throw EAbort();
      }
    }
  }
  return records;
}

nlohmann::json TSettlementClient::GetPage(const TFetchedType& type, std::int64_t from,
                                          std::int64_t to, int page, bool missing) {
  const std::string what = "cererea " + std::string(type.Name) + " (startDate " +
                           std::to_string(from) + ", pagina " + std::to_string(page + 1) + ")";
  const std::string url = FHost + "/integration/finance/che/sellers/" + FCredentials.SellerId +
                          "/" + std::string(type.Service) +
                          "?transactionType=" + std::string(type.Name) +
                          "&startDate=" + std::to_string(from) + "&endDate=" + std::to_string(to) +
                          "&page=" + std::to_string(page) + "&size=" + std::to_string(PageSize);
  const std::optional<std::string> body = Request(url, what, missing);
  if (!body)
    return nullptr;
  nlohmann::json answer;
  try {
    answer = nlohmann::json::parse(*body);
  } catch (const nlohmann::json::exception& error) {
    throw EMarketplaceError(
        Clean("Trendyol a trimis un raspuns JSON invalid la " + what + ": " + error.what()));
  }
  const auto pages = answer.is_object() ? answer.find("totalPages") : answer.end();
  const auto content = answer.is_object() ? answer.find("content") : answer.end();
  if (pages == answer.end() || !pages->is_number_integer() || *pages < 0 || *pages > MaxPages ||
      content == answer.end() || !content->is_array() ||
      !std::all_of(content->begin(), content->end(),
                   [](const nlohmann::json& item) { return item.is_object(); }))
    throw EMarketplaceError("Raspunsul Trendyol la " + what +
                            " nu are forma asteptata (totalPages, content cu obiecte)");
  return answer;
}

std::optional<std::string> TSettlementClient::Request(const std::string& url,
                                                      const std::string& what, bool missing) {
  int serverErrors = 0, waits = 0;
  for (;;) {
    Pace();
    THttpResponse response;
    try {
      response = FTransport.Get(url, FHeaders);
    } catch (const EHttpTransportError& error) {
      if (++serverErrors < MaxServerErrorAttempts) {
        FClock.Sleep(BackOff(serverErrors - 1));
        continue;
      }
      throw EMarketplaceError(Clean("Legatura cu Trendyol a esuat la " + what + " (dupa " +
                                    std::to_string(serverErrors) +
                                    " incercari): " + error.Message()));
    }
    if (response.Status == 200)
      return std::move(response.Body);
    if (response.Status == 404 && missing)
      return std::nullopt;
    const bool tooMany = response.Status == 429 && ++waits <= MaxTooManyRequestsWaits;
    const bool serverError =
        response.Status >= 500 && response.Status <= 599 && ++serverErrors < MaxServerErrorAttempts;
    if (tooMany) {
      const auto wait = response.RetryAfterSeconds
                            ? std::chrono::milliseconds(std::chrono::seconds(
                                  std::min<long>(*response.RetryAfterSeconds, LongestWait.count())))
                            : BackOff(waits - 1);
      FClock.Sleep(wait);
      continue;
    }
    if (serverError) {
      FClock.Sleep(BackOff(serverErrors - 1));
      continue;
    }
    if (IsRedirect(response.Status))
      throw EMarketplaceError(
          Clean("Trendyol a raspuns cu HTTP " + std::to_string(response.Status) + " la " + what +
                ": adresa API s-a mutat la " + MovedTo(response.Location) +
                ". Treceti noua adresa in adresa_api din tabela trendyol_api_cont"));
    throw EMarketplaceError(Clean("Trendyol a raspuns cu HTTP " + std::to_string(response.Status) +
                                  " la " + what + ": " + ServiceErrorText(response.Body)));
  }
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
