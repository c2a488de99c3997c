/*
 * Checks the settlement client against the replay server and against in-process fakes. It covers
 * how a range is cut into windows and pages, how 429 and 5xx answers are waited out, which base
 * address forms work, and what failure messages say while hiding the secret. It also covers how
 * records map onto the document, the request pace, and the message for a host that takes no
 * connection. The fixture holds one scenario, a curl transport signed with its credentials and a
 * clock that moves only when the client sleeps; each test installs a scenario, fetches, then reads
 * Replay.Requests() or Clock.Sleeps.
 */
#include "SettlementClient.h"

#include "CurlTransport.h"
#include "FormatSettings.h"
#include "HttpTransport.h"
#include "MarketplaceSettlements.h"
#include "MarketplaceTimeZone.h"
#include "ReplayServer.h"
#include "SettlementApiMapping.h"

#include <gtest/gtest.h>
#include <set>

namespace wv {
namespace {

using namespace std::chrono_literals;
using test::SettlementItem;

// Milliseconds in a day, the unit of every timestamp the tests build and read back from the
// requests.
constexpr std::int64_t Day = 86'400'000;
// 1 November 2026 00:00 in Istanbul (UTC+3).
constexpr std::int64_t November1 = 1'793'480'400'000;

// Time that passes only when the client waits, so waits cost the tests nothing.
class TTestClock final : public TMarketplaceClock {
public:
  std::chrono::steady_clock::time_point Now() override { return FNow; }
  // Records the pause and moves the clock forward by it, so the client's pacing sees the wait as
  // elapsed while the test runs at full speed and can assert each exact pause.
  void Sleep(std::chrono::milliseconds duration) override {
    Sleeps.push_back(duration);
    FNow += duration;
  }
  std::vector<std::chrono::milliseconds> Sleeps;

private:
  // Value-initialised, so the clock starts at the steady_clock epoch; only differences between
  // readings matter.
  std::chrono::steady_clock::time_point FNow{};
};

class SettlementClient : public testing::Test {
protected:
  test::TReplayScenario Replay;
  // Declared after Replay, so the scenario's credentials exist when the transport is built from
  // them, since members initialise in declaration order.
  TCurlTransport Transport{Replay.Credentials().ApiKey, Replay.Credentials().ApiSecret};
  TTestClock Clock;

  TMarketplaceDocument Fetch(TCalendarDay from, TCalendarDay to) {
    return FetchMarketplaceSettlements(Replay.Credentials(), Transport, Clock, from, to);
  }
};

TEST_F(SettlementClient, FetchesEveryWindowTypeAndPageOfARange) {
  // 40 days: three windows of at most 14 days (the stand-in refuses 15); 3 lines to a page.
  nlohmann::json sales = nlohmann::json::array(), returns = nlohmann::json::array();
  // Sales fall on every day except each fourth (i % 4 == 3), 30 in all; returns fall on days 0, 3,
  // ..., 39, 14 in all.
  for (int i = 0; i < 40; ++i) {
    if (i % 4 != 3)
      sales.push_back(SettlementItem("S" + std::to_string(i), November1 + i * Day + 3600'000));
    if (i % 3 == 0)
      returns.push_back(SettlementItem("R" + std::to_string(i), November1 + i * Day + 7200'000));
  }
  // Outside the range: the day before and the day after.
  sales.push_back(SettlementItem("before", November1 - 1));
  // The two extra sales sit one millisecond before 1 November and exactly at the first instant of
  // 11 December, just past the last day fetched.
  sales.push_back(SettlementItem("after", November1 + 40 * Day));
  Replay.Set({{"pageSize", 3}, {"records", {{"Sale", sales}, {"Return", returns}}}});

  const TMarketplaceDocument document = Fetch({2026, 11, 1}, {2026, 12, 10});

  // 32 sales minus the two outside the range, plus 14 returns: 44 keys.
  EXPECT_EQ(document.Keys.size(), sales.size() - 2 + returns.size());
  for (const auto& [number, date] : document.Keys)
    EXPECT_TRUE(number != "before" && number != "after") << number;
  std::set<std::int64_t> windowStarts;
  nlohmann::json salesAndReturns = nlohmann::json::array();
  for (const nlohmann::json& request : Replay.Requests())
    if (request["transactionType"] == "Sale" || request["transactionType"] == "Return")
      salesAndReturns.push_back(request);
  // Every request, of any type, must span under 15 days and ask for size 1000; the scenario's
  // pageSize of 3 is what limits each answer.
  for (const nlohmann::json& request : Replay.Requests()) {
    const std::int64_t start = std::stoll(request["startDate"].get<std::string>());
    const std::int64_t end = std::stoll(request["endDate"].get<std::string>());
    EXPECT_LT(end - start, 15 * Day);
    EXPECT_EQ(request["size"], "1000");
    windowStarts.insert(start);
  }
  // Days 0-13, 14-27 and 28-39 give three windows, the first starting at November1.
  EXPECT_EQ(windowStarts.size(), 3u);
  EXPECT_EQ(*windowStarts.begin(), November1);
  // Sale lines per window 11, 10, 9 and Return lines 5, 5, 4, three to a page.
  EXPECT_EQ(salesAndReturns.size(), 4u + 2 + 4 + 2 + 3 + 2);
}

TEST_F(SettlementClient, WaitsOutTooManyRequestsAndRetriesServerErrors) {
  // Four faulty answers precede the one that carries S1, so four pauses are expected, one per
  // fault.
  Replay.Set({{"records", {{"Sale", {SettlementItem("S1", November1 + 5000)}}}},
              {"faults",
               {{{"status", 429}, {"retryAfter", 3}},
                {{"status", 429}},
                {{"status", 503}},
                {{"status", 500}}}}});
  const TMarketplaceDocument document = Fetch({2026, 11, 1}, {2026, 11, 2});
  ASSERT_EQ(document.Keys.size(), 1u);
  EXPECT_EQ(document.Keys[0].first, "S1");
  // Retry-After is obeyed; without it, and after 5xx, the pause grows from one second.
  EXPECT_EQ(Clock.Sleeps, (std::vector<std::chrono::milliseconds>{3s, 2s, 1s, 2s}));
}

TEST_F(SettlementClient, TakesTheBaseAddressWithOrWithoutItsPathAndFinalSlash) {
  Replay.Set({{"records", {{"Sale", {SettlementItem("S1", November1 + 5000)}}}}});
  // Each suffix is appended to the server's address; every form must still reach the settlement
  // path and return S1.
  for (const char* written : {"/", "/integration", "/integration/", "//integration//"}) {
    TMarketplaceCredentials credentials = Replay.Credentials();
    credentials.BaseUrl += written;
    EXPECT_EQ(
        FetchMarketplaceSettlements(credentials, Transport, Clock, {2026, 11, 1}, {2026, 11, 1})
            .Keys.size(),
        1u)
        << written;
  }
}

// One failure scenario: the faults for the server, whether to sign with a wrong secret, and the
// substrings the final message must contain.
struct TFailureCase {
  const char* Name;
  nlohmann::json Faults;
  bool WrongSecret;
  std::vector<std::string> MessageParts;
};

// googletest calls PrintTo for parameter values, so a failing case shows its name instead of a
// byte dump.
void PrintTo(const TFailureCase& failure, std::ostream* out) {
  *out << failure.Name;
}

class SettlementClientFailure : public SettlementClient,
                                public testing::WithParamInterface<TFailureCase> {};

TEST_P(SettlementClientFailure, StopsWithAMessageThatKeepsTheSecret) {
  const TFailureCase& failure = GetParam();
  nlohmann::json faults = failure.Faults;
  // "body": 1 marks a fault whose JSON body echoes the real secret; such cases expect it masked as
  // "echo ***".
  for (nlohmann::json& fault : faults)
    if (fault.contains("body") && fault["body"] == 1)
      fault["body"] = {{"message", "echo " + Replay.Credentials().ApiSecret}};
  Replay.Set(
      {{"records", {{"Sale", {SettlementItem("S1", November1 + 5000)}}}}, {"faults", faults}});
  TMarketplaceCredentials credentials = Replay.Credentials();
  // The transport below is built from these credentials rather than the fixture's, so only this
  // fetch signs with the wrong secret.
  if (failure.WrongSecret)
    credentials.ApiSecret = "Secret-strain-1";
  TCurlTransport transport(credentials.ApiKey, credentials.ApiSecret);
  std::string message;
  // A failure can arrive as a thrown EMarketplaceAccessError or as LinesFailure on a returned
  // document; both are checked alike, and a document without a failure fails the test.
  try {
    const TMarketplaceDocument document =
        FetchMarketplaceSettlements(credentials, transport, Clock, {2026, 11, 1}, {2026, 11, 1});
    ASSERT_TRUE(document.LinesFailure.has_value()) << "the fetch succeeded";
    message = *document.LinesFailure;
  } catch (const EMarketplaceAccessError& error) {
    message = error.Message();
  }
  for (const std::string& part : failure.MessageParts)
    EXPECT_NE(message.find(part), std::string::npos) << message;
  EXPECT_EQ(message.find(Replay.Credentials().ApiSecret), std::string::npos) << message;
  // Messages must be one line: in PageWithoutTitle the page text "Bad\n gateway" is expected as
  // "Bad gateway".
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// The name generator shows each case under its Name, such as .../Unauthorized.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettlementClientFailure,
    testing::Values(
        TFailureCase{"Unauthorized",
                     nlohmann::json::array(),
                     true,
                     {"Trendyol a refuzat cheia API (HTTP 401 la cererea Sale",
                      "cheia API sau secretul API sunt gresite",
                      "Trendyol a spus: ClientApiAuthenticationException"}},
        TFailureCase{"CloudflarePage",
                     {{{"status", 403},
                       {"html", "<!DOCTYPE html>\n<html><head>\n<title>Attention Required! | "
                                "Cloudflare</title>\n<style>p{}</style></head><body><h1>Sorry, "
                                "you have been blocked</h1></body></html>"}}},
                     false,
                     {"HTTP 403 la cererea Sale", ": Attention Required! | Cloudflare"}},
        TFailureCase{"PageWithoutTitle",
                     {{{"status", 502},
                       {"repeat", true},
                       {"html", "<html><body><script>var x = 1;</script><h1>Bad\n gateway</h1>"
                                "<p>nginx</p></body></html>"}}},
                     false,
                     {"HTTP 502", ": Bad gateway nginx"}},
        TFailureCase{"PlainErrorStrings",
                     {{{"status", 400}, {"body", {{"errors", {"Gecersiz istek", "echo"}}}}}},
                     false,
                     {"HTTP 400 la cererea Sale", ": Gecersiz istek; echo"}},
        TFailureCase{"MalformedJson", {{{"kind", "malformed"}}}, false, {"JSON invalid"}},
        TFailureCase{"CutConnection",
                     {{{"kind", "cut"}, {"repeat", true}}},
                     false,
                     {"Legatura cu Trendyol a esuat", "dupa 9 incercari"}},
        TFailureCase{"ServerErrorThatStays",
                     {{{"status", 502}, {"repeat", true}, {"body", 1}}},
                     false,
                     {"HTTP 502", "echo ***"}},
        TFailureCase{"MovedAddress",
                     {{{"status", 301},
                       {"location", "https://apigw.trendyol.com/integration/finance/"
                                    "che/sellers/1/settlements?page=0"}}},
                     false,
                     {"HTTP 301", "s-a mutat la https://apigw.trendyol.com.", "adresa_api"}},
        TFailureCase{"BadRequest",
                     {{{"status", 400}, {"body", 1}}},
                     false,
                     {"HTTP 400", "Sale", "echo ***"}}),
    [](const testing::TestParamInfo<TFailureCase>& info) { return info.param.Name; });

// A record's own storefront, currency, seller name and product name win over the
// credentials' and over "description", which the documented samples fill with the type word.
TEST(SettlementApiMapping, TakesTheMembersARecordHasOfItsOwn) {
  // Romanian format settings are set for the mapping and the previous ones restored at the end, so
  // later tests see the settings they started with.
  const TFormatSettings saved = FormatSettings();
  SetFormatSettings(RomanianFormatSettings());
  const TMarketplaceTimeZone zone("Europe/Istanbul");
  nlohmann::json own = SettlementItem("S1", November1);
  own.update({{"storeFrontCode", "BG"},
              {"currency", "BGN"},
              {"sellerName", "Alt SRL"},
              {"productName", "Șal, mărimea M"}});
  // plain keeps the sample's country and type-word description; bare has no country and a null
  // description, so both depend on the values passed to the mapping.
  nlohmann::json plain = SettlementItem("S2", November1);
  nlohmann::json bare = SettlementItem("S3", November1);
  bare.erase("country");
  bare["description"] = nullptr;
  const auto members = [&](std::string storeFront) {
    const TMarketplaceDocument document =
        MarketplaceSettlementDocument({{"Sale", own}, {"Sale", plain}, {"Sale", bare}},
                                      {zone, std::move(storeFront), "Firma SRL", "API"});
    std::vector<std::string> lines;
    for (const nlohmann::json& line : nlohmann::json::parse(document.Text))
      lines.push_back(line["storefront"].get<std::string>() + "|" +
                      line["currency"].get<std::string>() + "|" +
                      line["sellerName"].get<std::string>() + "|" +
                      line["productNameDescription"].get<std::string>());
    return lines;
  };
  // own keeps all four of its values; plain takes its country as storefront, RON, the passed
  // seller name and its description as product name; bare takes the passed storefront RO and an
  // empty product name.
  EXPECT_EQ(members("RO"),
            (std::vector<std::string>{"BG|BGN|Alt SRL|Șal, mărimea M",
                                      "Romania|RON|Firma SRL|Satış", "RO|RON|Firma SRL|"}));
  // A line that needs the storefront's currency, from a storefront whose currency is not
  // known here.
  try {
    // With "DE" passed, the lines without a currency of their own need one the mapping does not
    // know, so no document may be written.
    members("DE");
    ADD_FAILURE() << "the document was written";
  } catch (const EMarketplaceError& error) {
    EXPECT_EQ(error.Message(), "Moneda magazinului Trendyol \"DE\" nu este cunoscuta");
  }
  SetFormatSettings(saved);
}

// A value of the wrong kind names the record as the user counts it: lines apart from the
// payout records.
TEST(SettlementApiMapping, AWrongValueNamesItsLineOrPayoutRecord) {
  const TMarketplaceTimeZone zone("Europe/Istanbul");
  nlohmann::json payout = test::PayoutItem("P1", November1, 1, 5);
  // Returns the mapping's error message, or "(written)" when nothing is thrown.
  const auto failure = [&](std::vector<TSettlementRecord> records) {
    try {
      MarketplaceSettlementDocument(records, {zone, "RO", "Firma SRL", "API"});
    } catch (const EMarketplaceError& error) {
      return error.Message();
    }
    return std::string("(written)");
  };
  payout["debt"] = "5";
  nlohmann::json sale = SettlementItem("S2", November1);
  // The payout's debt is a string; it is the first payout record, counted apart from the lines,
  // hence "plata 1".
  EXPECT_EQ(failure({{"Sale", SettlementItem("S1", November1)}, {"PaymentOrder", payout}}),
            "Inregistrarea de plata 1 (PaymentOrder) de la Trendyol: campul debt trebuie sa fie "
            "un numar");
  sale["credit"] = "125,5";
  // The bad sale is the second line: the DeductionInvoices record between the two sales is not
  // counted among the lines, hence "Linia 2".
  EXPECT_EQ(failure({{"Sale", SettlementItem("S1", November1)},
                     {"DeductionInvoices", test::PayoutItem("D1", November1, 1, 2)},
                     {"Sale", sale}}),
            "Linia 2 de la Trendyol: campul credit trebuie sa fie un numar");
}

// A transport that answers every request with one more page of an endless statement.
class TEndlessPages final : public THttpTransport {
public:
  // Each Get logs the clock's time and answers 200 with totalPages 120 and no content, so paging
  // goes on until the progress callback stops it.
  explicit TEndlessPages(TMarketplaceClock& clock) : FClock(clock) {}
  THttpResponse Get(const std::string&, const std::vector<std::string>&) override {
    Times.push_back(FClock.Now());
    return {200, R"({"totalPages":120,"content":[]})", std::nullopt, {}};
  }
  std::vector<std::chrono::steady_clock::time_point> Times;

private:
  TMarketplaceClock& FClock;
};

TEST(SettlementClientPace, SendsAtMostFiftyRequestsInTenSeconds) {
  TTestClock clock;
  TEndlessPages transport(clock);
  TMarketplaceCredentials credentials{
      "1", "k", "s", "RO", "", "Europe/Istanbul", "https://example.invalid"};
  TSettlementClient client(credentials, transport, clock);
  std::vector<TSettlementRecord> records;
  int pages = 0;
  // Returns true for calls 1 to 129: Sale's 120 pages finish, then Return's tenth page gets false
  // and that fetch throws EAbort.
  const auto count = [&](int, int total) {
    EXPECT_EQ(total, 120);
    return ++pages < 130;
  };
  client.FetchType(*FindFetchedType("Sale"), {0, 1000, {}}, true, records, count);
  EXPECT_THROW(client.FetchType(*FindFetchedType("Return"), {0, 1000, {}}, true, records, count),
               EAbort);
  // The progress callback ended the fetch: Sale's 120 pages and 10 of Return.
  EXPECT_EQ(pages, 130);
  ASSERT_EQ(transport.Times.size(), 130u);
  // Each request must come at least 10 s after the one 50 before it, so no span under 10 s holds
  // more than 50 requests.
  for (std::size_t i = 50; i < transport.Times.size(); ++i)
    EXPECT_GE(transport.Times[i] - transport.Times[i - 50], 10s) << i;
}

// A host that takes no connection: after the retries, the fetch fails naming the host and
// what the seller can do about an address outside Turkey.
TEST(SettlementClientUnreachable, NamesTheHostAndTheAddressRule) {
  TTestClock clock;
  TMarketplaceCredentials credentials{
      "1", "k", "Secret-1", "RO", "", "Europe/Istanbul", "http://127.0.0.1:9"};
  // The expected message names the PaymentOrder request of the window starting at November1
  // (startDate 1793480400000) and nine attempts.
  TCurlTransport transport(credentials.ApiKey, credentials.ApiSecret);
  try {
    FetchMarketplaceSettlements(credentials, transport, clock, {2026, 11, 1}, {2026, 11, 1});
    FAIL() << "the fetch succeeded";
  } catch (const EMarketplaceAccessError& error) {
    EXPECT_EQ(error.Message(),
              "Trendyol (127.0.0.1:9) nu a raspuns la cererea PaymentOrder (startDate "
              "1793480400000, pagina 1): dupa 9 incercari conexiunea a expirat sau a fost "
              "refuzata. Trendyol refuza conexiunile din afara Turciei pana cand suportul sau "
              "pentru parteneri permite adresa de la care se conecteaza acest calculator; daca "
              "programul nu ruleaza in Turcia, cereti suportului Trendyol sa permita adresa IP "
              "a firmei");
  }
  // The pauses between the attempts: about two minutes in all.
  std::chrono::milliseconds waited{};
  // The pauses between the attempts must add up to exactly 127 s on the test clock.
  for (const auto pause : clock.Sleeps)
    waited += pause;
  EXPECT_EQ(waited, 127s);
}

} // namespace
} // namespace wv
