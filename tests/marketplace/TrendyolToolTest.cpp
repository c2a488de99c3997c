#include "EnvironmentVariable.h"
#include "ReplayServer.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wv {
namespace {

constexpr std::int64_t November1 = 1'793'480'400'000; // 00:00 in Istanbul

struct TRun {
  int Status = 0;
  std::string Output; // standard output and error together
};

TRun RunTool(const TMarketplaceCredentials& credentials, const std::string& arguments) {
  wv::test::SetEnv("WV_TRENDYOL_SELLER_ID", credentials.SellerId.c_str());
  wv::test::SetEnv("WV_TRENDYOL_API_KEY", credentials.ApiKey.c_str());
  wv::test::SetEnv("WV_TRENDYOL_API_SECRET", credentials.ApiSecret.c_str());
  wv::test::SetEnv("WV_TRENDYOL_URL", credentials.BaseUrl.c_str());
  const std::string command = std::string(WV_TRENDYOL_TOOL) + " " + arguments + " 2>&1";
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  TRun run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    run.Output.append(buffer, n);
  const int status = pclose(pipe.release());
#ifdef _WIN32
  run.Status = status; // the program's exit code itself
#else
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  return run;
}

TEST(TrendyolTool, PrintsTheDocumentOfARangeOrTheFailure) {
  test::TReplayScenario replay;
  replay.Set({{"records",
               {{"Sale", {test::SettlementItem("S1", November1 + 1000)}},
                {"Return", {test::SettlementItem("R1", November1 + 86'400'000)}}}}});
  const TRun good = RunTool(replay.Credentials(), "settlements --from 2026-11-01 --to 2026-11-02");
  ASSERT_EQ(good.Status, 0) << good.Output;
  const std::string document = good.Output.substr(good.Output.find("\n[{") + 1);
  const nlohmann::json lines = nlohmann::json::parse(document);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["transactionNo"], "S1");
  EXPECT_EQ(lines[1]["transactionType"], "Return");

  TMarketplaceCredentials wrong = replay.Credentials();
  wrong.ApiSecret = "Secret-gresit";
  const TRun refused = RunTool(wrong, "settlements --from 2026-11-01 --to 2026-11-02");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Output.find("HTTP 401"), std::string::npos) << refused.Output;
  EXPECT_EQ(refused.Output.find("Secret-gresit"), std::string::npos) << refused.Output;

  EXPECT_EQ(RunTool(wrong, "settlements --from 2026-11-31 --to 2026-12-01").Status, 2);
}

} // namespace
} // namespace wv
