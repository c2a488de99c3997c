/*
 * Connects the tests to the replay HTTP server through libcurl. It reads the server's address from
 * a state file, gives each scenario its own seller id and credentials that point there, and sends
 * scenarios, clock moves and request queries under /replay/<seller id>. A scenario is constructed
 * first, which throws when no address is found, and then Set; SetNow and Requests act on the state
 * that Set left on the server. It also builds the JSON items that tests put into scenarios.
 */
#include "ReplayServer.h"

#include <cstdlib>
#include <curl/curl.h>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace wv::test {

namespace {

// The server of the test run, or the one named by WV_REPLAY_ENV (a program outside it).
std::string ReplayUrl() {
  // WV_REPLAY_ENV takes precedence over the built-in WV_REPLAY_STATE path; a file that cannot be
  // opened reads as empty and ends in the throw below.
  const char* state = std::getenv("WV_REPLAY_ENV");
  std::ifstream in(state != nullptr ? state : WV_REPLAY_STATE);
  // The first line starting with the 14-character prefix "WV_REPLAY_URL=" wins, and substr(14)
  // keeps only what follows the equals sign.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("WV_REPLAY_URL=", 0) == 0)
      return line.substr(14);
  throw std::runtime_error("the replay server is not running");
}

// libcurl write callback: it appends each chunk to the string given as CURLOPT_WRITEDATA;
// returning anything but size * count would make curl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

std::string Call(const std::string& url, const std::string* postBody) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  std::string answer;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  // With POSTFIELDS set, curl sends a POST, otherwise a GET; curl does not copy this buffer, so
  // the body must outlive curl_easy_perform, as the callers' locals do.
  if (postBody)
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, postBody->c_str());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
  // Only transport failures throw; without CURLOPT_FAILONERROR an HTTP error status still returns
  // its body.
  if (curl_easy_perform(curl.get()) != CURLE_OK)
    throw std::runtime_error("the replay server did not answer " + url);
  return answer;
}

} // namespace

TReplayScenario::TReplayScenario() {
  // Process id times 1000 plus a per-process counter: pid 4321 and the third scenario give
  // 4321003, so test processes sharing the server, and the tests of one process, keep apart while
  // fewer than 1000 scenarios are made.
  static int next = 0;
  FCredentials.SellerId = std::to_string(static_cast<long>(getpid()) * 1000 + ++next);
  FCredentials.ApiKey = "cheie-" + FCredentials.SellerId;
  FCredentials.ApiSecret = "Secret-" + FCredentials.SellerId + "-xyz";
  FCredentials.SellerName = "Firma Test SRL";
  FCredentials.BaseUrl = ReplayUrl();
}

// The key, secret and storefront code written below overwrite any the test put into the scenario.
void TReplayScenario::Set(nlohmann::json scenario) {
  scenario["apiKey"] = FCredentials.ApiKey;
  scenario["apiSecret"] = FCredentials.ApiSecret;
  scenario["storeFrontCode"] = FCredentials.StoreFrontCode;
  // The tests' clocks do not wait, so the client's own pacing keeps no real time; it is
  // checked apart, against a transport that counts the requests.
  if (!scenario.contains("rateLimit"))
    scenario["rateLimit"] = false;
  const std::string body = scenario.dump();
  Call(FCredentials.BaseUrl + "/replay/" + FCredentials.SellerId, &body);
}

void TReplayScenario::SetNow(std::int64_t now) {
  const std::string body = nlohmann::json{{"now", now}}.dump();
  Call(FCredentials.BaseUrl + "/replay/" + FCredentials.SellerId + "/now", &body);
}

nlohmann::json TReplayScenario::Requests() const {
  return nlohmann::json::parse(
      Call(FCredentials.BaseUrl + "/replay/" + FCredentials.SellerId + "/requests", nullptr));
}

nlohmann::json SettlementItem(const std::string& id, std::int64_t transactionDate) {
  return {{"id", id},
          {"transactionDate", transactionDate},
          {"barcode", "869" + id},
          {"transactionType", "Satış"},
          {"receiptId", 48376618},
          {"description", "Satış"},
          {"debt", 0},
          {"credit", 125.5},
          {"paymentPeriod", 30},
          {"commissionRate", 12.5},
          {"commissionAmount", 15.69},
          {"commissionInvoiceSerialNumber", "DDF2026000123"},
          {"sellerRevenue", 109.81},
          {"orderNumber", "10" + id},
          {"paymentOrderId", 123456},
          {"paymentDate", transactionDate + 7LL * 86'400'000},
          {"sellerId", 1},
          {"storeId", nullptr},
          {"storeName", nullptr},
          {"storeAddress", nullptr},
          {"country", "Romania"},
          {"orderDate", transactionDate - 86'400'000},
          {"affiliate", "TRENDYOLTR"},
          {"shipmentPackageId", 555}};
}

nlohmann::json PayoutItem(const std::string& id, std::int64_t transactionDate,
                          std::int64_t paymentOrderId, double debt) {
  return {{"id", id},    {"transactionDate", transactionDate}, {"description", id}, {"debt", debt},
          {"credit", 0}, {"paymentOrderId", paymentOrderId},   {"sellerId", 1}};
}

// SellerId goes in unquoted, so it must be numeric text, as the constructor makes it; the other
// values go between single quotes as they are.
std::string CredentialsRowSql(const TMarketplaceCredentials& credentials) {
  return "insert into trendyol_api_cont (seller_id, api_key, api_secret, seller_name, "
         "adresa_api) values (" +
         credentials.SellerId + ", '" + credentials.ApiKey + "', '" + credentials.ApiSecret +
         "', '" + credentials.SellerName + "', '" + credentials.BaseUrl + "')";
}

} // namespace wv::test
