#pragma once
// The stand-in marketplace of the test run (tests/marketplace/replay-server, a CTest
// fixture): its address, and a scenario of one test under a seller id of its own.

#include "MarketplaceCredentials.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace wv::test {

class TReplayScenario {
public:
  // A fresh seller id in this process; its credentials point at the replay server.
  TReplayScenario();

  const TMarketplaceCredentials& Credentials() const { return FCredentials; }
  // Installs the scenario: records, faults, page size (the credentials are added; the rate
  // limit is off unless the scenario turns it on).
  void Set(nlohmann::json scenario);
  // Moves the storefront's clock (epoch ms) to `now`, keeping the scenario, its remaining
  // faults and the requests received: records with "_appears" or "_paid" then show as at
  // that moment.
  void SetNow(std::int64_t now);
  // The settlement requests the server has received for this seller, in order.
  nlohmann::json Requests() const;

private:
  TMarketplaceCredentials FCredentials;
};

// The statement that stores these credentials as the company's row of trendyol_api_cont.
std::string CredentialsRowSql(const TMarketplaceCredentials& credentials);

// One Sale or Return item as the service gives it, with the fields of its documented sample.
nlohmann::json SettlementItem(const std::string& id, std::int64_t transactionDate);

// A payment order or a deduction of the other-financials service, paid out of (debt) the
// payment order `paymentOrderId`.
nlohmann::json PayoutItem(const std::string& id, std::int64_t transactionDate,
                          std::int64_t paymentOrderId, double debt);

} // namespace wv::test
