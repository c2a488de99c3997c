/*
 * Runs the Trendyol command-line tool as a child process against a replay server and checks its
 * exit status, standard output and standard error. RunTool puts the credentials into WV_TRENDYOL_*
 * environment variables. It then runs the binary named by WV_TRENDYOL_TOOL through popen, sending
 * standard error to a temporary file, and collects both streams. Each test sets the replay
 * scenario first and then calls RunTool, so the tool sees the records and faults just configured.
 * The import test also points the PG* environment at a test company database and unsets those
 * variables at its end.
 */
#include "EnvironmentVariable.h"
#include "MarketplaceTimeZone.h"
#include "ReplayServer.h"
#include "TestDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace wv {
namespace {

// Milliseconds since the Unix epoch. The tool reports this value as startDate for --from
// 2026-11-01, so the tests give ranges as dates and place records as offsets from it.
constexpr std::int64_t November1 = 1'793'480'400'000; // 00:00 in Istanbul
// One day in milliseconds: November1 + Day puts the return on 2026-11-02, the last day of the
// range --from 2026-11-01 --to 2026-11-02.
constexpr std::int64_t Day = 86'400'000;

// Result of one tool run: the exit code, then what the tool wrote to standard output and to
// standard error.
struct TRun {
  int Status = 0;
  std::string Output;
  std::string Errors;
};

// Runs the tool with the access of `credentials` in its environment.
TRun RunTool(const TMarketplaceCredentials& credentials, const std::string& arguments) {
  // The environment is process-wide and inherited by the child, so every call sets all five
  // variables; a default-constructed credentials object passes its empty fields.
  test::SetEnv("WV_TRENDYOL_SELLER_ID", credentials.SellerId.c_str());
  test::SetEnv("WV_TRENDYOL_API_KEY", credentials.ApiKey.c_str());
  test::SetEnv("WV_TRENDYOL_API_SECRET", credentials.ApiSecret.c_str());
  test::SetEnv("WV_TRENDYOL_SELLER_NAME", credentials.SellerName.c_str());
  test::SetEnv("WV_TRENDYOL_URL", credentials.BaseUrl.c_str());
  // A file of this process and call: the tests run in parallel.
  static int calls = 0;
  // The process id and a per-process counter make names such as trendyol-tool-4242-3 for the third
  // call in process 4242, so parallel test processes and successive calls do not share a file.
  const std::string errors = testing::TempDir() + "trendyol-tool-" + std::to_string(getpid()) +
                             "-" + std::to_string(++calls);
  // The arguments are pasted unquoted into a shell command line, so the shell splits them into
  // words; standard error goes to the file through 2>, and only standard output comes through the
  // pipe.
  const std::string command = std::string(WV_TRENDYOL_TOOL) + " " + arguments + " 2>" + errors;
  // The pclose deleter closes the pipe if anything throws before the explicit pclose below.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  TRun run;
  char buffer[4096];
  // Reads until fread returns 0 at end of file; output larger than the buffer arrives over several
  // reads.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    run.Output.append(buffer, n);
  // release() hands the stream over to this pclose so the deleter does not close it a second time;
  // pclose waits for the child and returns its wait status.
  const int status = pclose(pipe.release());
#ifdef _WIN32
  run.Status = status; // the program's exit code itself
#else
  // On POSIX pclose returns a wait status, from which WEXITSTATUS takes the exit code; a tool that
  // ended on a signal gives -1, a value no test expects.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  std::ostringstream text;
  // The file is read only after pclose, when the child has exited and finished writing its
  // standard error.
  text << std::ifstream(errors).rdbuf();
  run.Errors = text.str();
  std::remove(errors.c_str());
  return run;
}

// One scenario covers a good range, a refused secret, an HTML error page and a missing seller
// name; the good run must print a JSON array of the two records, Sale first and Return second.
TEST(TrendyolTool, PrintsTheDocumentOfARangeOrTheFailure) {
  test::TReplayScenario replay;
  replay.Set({{"records",
               {{"Sale", {test::SettlementItem("S1", November1 + 1000)}},
                {"Return", {test::SettlementItem("R1", November1 + Day)}}}}});
  const TRun good = RunTool(replay.Credentials(), "settlements --from 2026-11-01 --to 2026-11-02");
  ASSERT_EQ(good.Status, 0) << good.Errors;
  const nlohmann::json lines = nlohmann::json::parse(good.Output);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["transactionNo"], "S1");
  EXPECT_EQ(lines[1]["transactionType"], "Return");

  TMarketplaceCredentials wrong = replay.Credentials();
  // Only the secret changes, and the replay server answers HTTP 401; the tool must exit 1, name
  // the first request (Sale) and keep the secret out of its error text.
  wrong.ApiSecret = "Secret-gresit";
  const TRun refused = RunTool(wrong, "settlements --from 2026-11-01 --to 2026-11-02");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Errors.rfind("Trendyol a refuzat cheia API (HTTP 401 la cererea Sale", 0), 0u)
      << refused.Errors;
  EXPECT_EQ(refused.Errors.find("Secret-gresit"), std::string::npos) << refused.Errors;

  // A firewall's page in place of the service's answer: its title, on one line.
  replay.Set({{"records", {{"Sale", {test::SettlementItem("S1", November1 + 1000)}}}},
              {"faults",
               {{{"status", 403},
                 {"html", "<!DOCTYPE html>\n<html><head><title>Just a moment...</title></head>"
                          "<body>Checking your browser</body></html>"}}}}});
  // A one-day range still fetches that day: the error gives startDate equal to November1 and page
  // 1, and reduces the HTML page to its title text with a single trailing newline.
  const TRun blocked =
      RunTool(replay.Credentials(), "settlements --from 2026-11-01 --to 2026-11-01");
  EXPECT_EQ(blocked.Status, 1);
  EXPECT_EQ(blocked.Errors, "Trendyol a raspuns cu HTTP 403 la cererea Sale (startDate "
                            "1793480400000, pagina 1): Just a moment...\n");

  wrong = replay.Credentials();
  // Without a seller name the tool stops with a message explaining that every line would get an
  // empty sellerName; the exit status is not checked here.
  wrong.SellerName.clear();
  EXPECT_EQ(RunTool(wrong, "settlements --days 2").Errors,
            "Lipseste WV_TRENDYOL_SELLER_NAME: fara el fiecare linie ar avea campul sellerName "
            "gol\n");
}

// --help writes the usage to standard output and exits 0; every wrong call exits 2 and writes the
// program name, the reason, a blank line and the same usage text to standard error.
TEST(TrendyolTool, TellsItsUsageOnlyWhenAskedOrCalledWrongly) {
  // The expected error texts contain nothing about the empty credentials, so arguments are checked
  // first.
  const TMarketplaceCredentials none;
  const TRun help = RunTool(none, "--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Output.rfind("usage: wvarnolet-trendyol", 0), 0u) << help.Output;
  EXPECT_TRUE(help.Errors.empty()) << help.Errors;
  // A wrong call says what is wrong before the usage.
  const std::pair<const char*, const char*> wrongs[] = {
      {"", "este necesara o comanda: settlements sau import"},
      {"settlements", "se dau fie --from si --to, fie --days"},
      {"import --from 2026-11-01", "se dau fie --from si --to, fie --days"},
      {"import --days 2 --from 2026-11-01", "se dau fie --from si --to, fie --days"},
      {"import --days 0", "--days cere un numar de zile de la 1 la 3660, nu \"0\""},
      {"import --from 2026-11-31 --to 2026-12-01",
       "--from cere o zi scrisa YYYY-MM-DD, nu \"2026-11-31\""},
      {"export --days 1", "comanda necunoscuta: export"},
      {"import --days=1 --sellerid 5", "optiune necunoscuta: --sellerid"},
      {"import --days", "--days cere o valoare"},
  };
  // Per the messages, --days takes 1 to 3660 days, and --from rejects the well-formed but
  // nonexistent 2026-11-31. The --days=1 form is accepted, since the complaint is only about
  // --sellerid, and a bare --days at the end is an error of its own.
  for (const auto& [wrong, why] : wrongs) {
    const TRun run = RunTool(none, wrong);
    EXPECT_EQ(run.Status, 2) << wrong;
    EXPECT_EQ(run.Errors, std::string("wvarnolet-trendyol: ") + why + "\n\n" + help.Output)
        << wrong;
  }
}

// The scheduled import: the company database from the PostgreSQL environment, the access
// from its table, the counts on the standard output.
TEST(TrendyolTool, ImportStoresTheLastDaysInTheCompanyDatabase) {
  // CredentialsRowSql writes the replay server's access into the company database, where the tool
  // reads it; RunTool gets empty credentials.
  test::TTestDatabase company(test::TTestDatabaseKind::Company);
  test::TReplayScenario replay;
  company.Execute(test::CredentialsRowSql(replay.Credentials()));
  // today is the local calendar date; its Istanbul start of day plus half a day gives noon, so T1,
  // T2 and T3 sit half a day from the boundaries of today, yesterday and two days ago.
  const std::time_t now = std::time(nullptr);
  const std::tm today = *std::localtime(&now);
  const std::int64_t noon = TMarketplaceTimeZone("Europe/Istanbul")
                                .StartOfDay(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday) +
                            Day / 2;
  replay.Set({{"records",
               {{"Sale",
                 {test::SettlementItem("T1", noon), test::SettlementItem("T2", noon - Day),
                  test::SettlementItem("T3", noon - 2 * Day)}}}},
              {"financials", nlohmann::json::object()},
              {"rateLimit", false}});
  const TPgConnectionSettings database = company.Settings();
  // The tool finds the company database through the standard libpq PG* variables.
  test::SetEnv("PGHOST", database.Server.c_str());
  test::SetEnv("PGPORT", std::to_string(database.Port).c_str());
  test::SetEnv("PGDATABASE", database.Database.c_str());
  test::SetEnv("PGUSER", database.User.c_str());
  test::SetEnv("PGPASSWORD", database.Password.c_str());
  test::SetEnv("PGSSLMODE", "require");
  // The access comes from the table, whatever the environment says.
  const TMarketplaceCredentials none;

  // --days 2 takes T1 and T2 but not T3, giving counts(2, 0); --days 3 then adds only T3 and finds
  // T1 and T2 already in the journal, giving counts(1, 2), so a rerun does not duplicate lines.
  const TRun first = RunTool(none, "import --days 2");
  EXPECT_EQ(first.Status, 0) << first.Errors;
  // Builds the tool's full expected output: only the new and already-stored counts vary, and every
  // other counter stays 0 in both runs.
  const auto counts = [](int added, int stored) {
    return "Linii noi: " + std::to_string(added) +
           "\nLinii deja in jurnal: " + std::to_string(stored) +
           "\nLinii completate: 0\nLinii cu data platii schimbata: 0\n"
           "Linii cu seria facturii de comision schimbata: 0\n"
           "Linii cu ordinul de plata primit sau schimbat: 0\nInregistrari de plata noi: 0\n"
           "Inregistrari de plata schimbate: 0\n";
  };
  EXPECT_EQ(first.Output, counts(2, 0));
  const TRun again = RunTool(none, "import --days 3");
  EXPECT_EQ(again.Status, 0) << again.Errors;
  EXPECT_EQ(again.Output, counts(1, 2));

  // A database without the program's objects stops the import before a window is fetched.
  test::TTestDatabase older(test::TTestDatabaseKind::Erp);
  // An Erp database lacks the program's objects; the tool must exit 1 and name wvarnolet-db
  // upgrade.
  test::SetEnv("PGDATABASE", older.Name().c_str());
  const TRun outdated = RunTool(none, "import --days 1");
  EXPECT_EQ(outdated.Status, 1);
  EXPECT_EQ(outdated.Errors.rfind("Baza de date a firmei nu are obiectele wVarnolet instalate", 0),
            0u)
      << outdated.Errors;
  EXPECT_NE(outdated.Errors.find("wvarnolet-db upgrade"), std::string::npos) << outdated.Errors;

  // For a database that does not exist, nothing goes to standard output and the error names the
  // database.
  test::SetEnv("PGDATABASE", "nu_exista");
  const TRun lost = RunTool(none, "import --days 1");
  EXPECT_EQ(lost.Status, 1);
  EXPECT_TRUE(lost.Output.empty()) << lost.Output;
  EXPECT_NE(lost.Errors.find("nu_exista"), std::string::npos) << lost.Errors;
  // The environment outlives the test, so the PG* variables are removed before later tests in this
  // process run.
  for (const char* name : {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD", "PGSSLMODE"})
    test::UnsetEnv(name);
}

} // namespace
} // namespace wv
