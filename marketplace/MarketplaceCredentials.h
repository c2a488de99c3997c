#pragma once
// Access to the marketplace's seller API: who the seller is, the key pair of its
// integration, the storefront and the time zone its dates are written in. The window
// reads them from the company database, the command-line tool from its environment.
// ApiSecret is handed to the HTTP layer only; no message, log or file ever contains it.

#include <string>

namespace wv {

class TPgConnection;

struct TMarketplaceCredentials {
  std::string SellerId; // decimal digits
  std::string ApiKey;
  std::string ApiSecret;
  std::string StoreFrontCode = "RO";
  std::string SellerName;
  std::string TimeZone = "Europe/Istanbul";
  // The marketplace's API gateway (stage: https://stageapigw.trendyol.com), with or without
  // the "/integration" of its documented base and a final "/".
  std::string BaseUrl = "https://apigw.trendyol.com";
};

// The company's row of trendyol_api_cont; fails with a message saying what to fill in
// when the row is missing or has no seller name.
TMarketplaceCredentials MarketplaceCredentialsFromTable(TPgConnection& conZud);

// Checks what the API needs before anything is asked of it.
void CheckMarketplaceCredentials(const TMarketplaceCredentials& credentials);

// The address the API's paths ("/integration/...") follow: the base without its final "/"
// or "/integration".
std::string MarketplaceApiHost(std::string baseUrl);

} // namespace wv
