#include "MarketplaceCredentials.h"

#include "Exception.h"

#include <algorithm>
#include <string_view>

namespace wv {

void CheckMarketplaceCredentials(const TMarketplaceCredentials& credentials) {
  const std::string& id = credentials.SellerId;
  if (id.empty() || id.size() > 18 ||
      !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw Exception("Id-ul de vanzator Trendyol trebuie sa fie un numar");
  if (credentials.ApiKey.empty() || credentials.ApiSecret.empty())
    throw Exception("Lipseste cheia API sau secretul API Trendyol");
  if (credentials.StoreFrontCode.empty())
    throw Exception("Lipseste codul magazinului Trendyol (storeFrontCode)");
  const std::string& url = credentials.BaseUrl;
  if (url.rfind("https://", 0) != 0 && url.rfind("http://127.0.0.1:", 0) != 0)
    throw Exception("Adresa API Trendyol trebuie sa inceapa cu https://");
}

std::string MarketplaceApiHost(std::string baseUrl) {
  constexpr std::string_view Integration = "/integration";
  const auto trimSlashes = [&baseUrl] {
    while (!baseUrl.empty() && baseUrl.back() == '/')
      baseUrl.pop_back();
  };
  trimSlashes();
  if (baseUrl.size() >= Integration.size() &&
      baseUrl.compare(baseUrl.size() - Integration.size(), Integration.size(), Integration) == 0) {
    baseUrl.resize(baseUrl.size() - Integration.size());
    trimSlashes();
  }
  return baseUrl;
}

} // namespace wv
