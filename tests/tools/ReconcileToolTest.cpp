/*
 * Runs the reconcile tool in process against a test company database, reaching the database only
 * through the standard PostgreSQL environment variables. It checks the tool's exit status, what it
 * writes to its two streams, and the workbook it writes. ReconcileToolTest plants its scenario in
 * SetUp, points the environment at the database, and removes the variables and the temporary
 * folder in TearDown. Run builds a new connection from the environment on every call, so a test
 * can change a variable between runs. ReconcilePayoutsTest plants the payouts scenario through the
 * virtual Scenario, compares each period's JSON with its expected figures, then checks the quarter
 * against its months.
 */
#include "EnvironmentVariable.h"
#include "PgEnvironment.h"
#include "ReconciliationScenario.h"
#include "ReconciliationText.h"
#include "SchemaCatalog.h"
#include "TestDatabase.h"
#include "XLSXPackage.h"
#include "wvarnoletReconcileTool.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {

using namespace wv;

// One run of the tool: the code RunReconcileTool returned, and the text it wrote to its output and
// error streams.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// The tool over a company database with the planted differences, reached as the program
// reaches it: through the standard PostgreSQL environment variables.
class ReconcileToolTest : public testing::Test {
protected:
  // gtest builds a new fixture object for each test, so each test constructs this member anew; its
  // Name() is what PGDATABASE is set to.
  test::TTestDatabase Company{test::TTestDatabaseKind::Company};
  // The process id keeps test processes that run at the same time out of each other's folder;
  // SetUp creates the folder and TearDown removes it with all it holds.
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("wv-reconcile-tool-" + std::to_string(::getpid()));

  // The company's lines and documents.
  virtual const char* Scenario() const { return test::ReconciliationScenarioSql; }

  // The order matters: the scenario must be in the database and every variable set before a test
  // calls Run, because Run reads them only at that point.
  void SetUp() override {
    // The text and CSV expectations below use comma decimals and day-first dates, such as 30,00
    // and 01.10.2025, so the Romanian settings are set before any run.
    TFormatSettings settings = RomanianFormatSettings();
    SetFormatSettings(settings);
    // Scenario is virtual and the object is fully built by SetUp, so a subclass's override decides
    // which rows are planted here.
    Company.Execute(Scenario());
    const test::TTestServer& server = test::TestServer();
    test::SetEnv("PGHOST", server.Host.c_str());
    test::SetEnv("PGPORT", std::to_string(server.Port).c_str());
    test::SetEnv("PGUSER", server.User.c_str());
    test::SetEnv("PGPASSWORD", server.Password.c_str());
    test::SetEnv("PGDATABASE", Company.Name().c_str());
    test::SetEnv("PGSSLMODE", "require");
    std::filesystem::create_directories(Folder);
  }

  // Unsets every variable SetUp set, so that no later test or suite in the process inherits this
  // database.
  void TearDown() override {
    for (const char* name : {"PGHOST", "PGPORT", "PGUSER", "PGPASSWORD", "PGDATABASE", "PGSSLMODE"})
      test::UnsetEnv(name);
    std::filesystem::remove_all(Folder);
  }

  // Static and stateless: PgEnvironmentSettings reads the variables at call time. A SetEnv made
  // between two runs, as in the missing-database case, therefore reaches the next run.
  static TRun Run(std::vector<std::string> args) {
    TPgConnection connection(PgEnvironmentSettings());
    std::ostringstream out, err;
    const int status = RunReconcileTool(args, connection, out, err);
    return {status, out.str(), err.str()};
  }

  // The whole line of the text that holds the needle.
  static std::string LineWith(const std::string& text, const std::string& needle) {
    const std::size_t at = text.find(needle);
    if (at == std::string::npos)
      return "<none>";
    // When the needle is on the first line, rfind returns npos, and npos + 1 wraps to 0, the
    // text's start. When no newline follows, the count passed to substr is past the end, so substr
    // takes the rest. Example: for "ab\ncd x\nef" and "x", at = 5, start = 3, the next newline is
    // at 7, and the result is "cd x".
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
  }

  static std::vector<std::string> October(std::vector<std::string> more = {}) {
    // Spells the two dates both ways, a separate value and "=value", so every test that uses it
    // parses both forms; extra arguments go after them.
    std::vector<std::string> args{"--from", "2025-10-01", "--to=2025-10-31"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

// The same rows as the window's, in the same order, and the summary with its payouts' note.
TEST_F(ReconcileToolTest, JsonGivesTheRowsAndTotalsOfThePeriod) {
  const TRun run = Run(October({"--format", "json"}));
  // The scenario plants differences, so the status is out-of-balance; the error text is shown if
  // the assertion fails.
  ASSERT_EQ(run.Status, ReconcileOutOfBalance) << run.Err;
  EXPECT_EQ(run.Err, "");
  const nlohmann::json json = nlohmann::json::parse(run.Out);
  EXPECT_EQ(json["from"], "2025-10-01");
  EXPECT_EQ(json["to"], "2025-10-31");
  EXPECT_EQ(json["balanced"], false);
  const auto& expected = test::ExpectedReconciliationRows();
  ASSERT_EQ(json["rows"].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const nlohmann::json& row = json["rows"][i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row["cod"], expected[i].Check);
    // A null transaction number is compared as an empty string, as the expected rows hold it.
    EXPECT_EQ(row["transaction_no"].is_null() ? "" : row["transaction_no"].get<std::string>(),
              expected[i].TransactionNo);
    EXPECT_EQ(row["motiv"], expected[i].Reason);
    // A row is compared by its difference, or by its lines' amount when it has no difference; when
    // both are null it counts as 0.
    const nlohmann::json& amount =
        row["diferenta"].is_null() ? row["suma_linii"] : row["diferenta"];
    EXPECT_NEAR(amount.is_null() ? 0 : amount.get<double>(), expected[i].Difference, 1e-9);
  }
  // The fixed indices into rows and summary follow the scenario's order; a change to the scenario
  // or to the tool's ordering moves them.
  EXPECT_EQ(json["rows"][0]["transaction_date"], "2025-10-01 09:01:00");
  EXPECT_EQ(json["rows"][0]["order_date"], "2025-09-30");
  EXPECT_EQ(json["rows"][4]["incasare_lipsa"], true);
  EXPECT_EQ(json["summary"][2]["code"], "CHITANTA");
  EXPECT_EQ(json["summary"][2]["count"], 6);
  EXPECT_EQ(json["summary"][6]["code"], "PLATA");
  EXPECT_EQ(json["summary"][6]["count"], 1);
  // The .0049 in this entry is the same amount the first chain's difference and the text report's
  // unexplained-difference line show.
  EXPECT_NEAR(json["summary"][8]["amount"].get<double>(), 675.0049, 1e-9);
  EXPECT_TRUE(json["summary"][12]["note"].get<std::string>().starts_with(
      "Nu se pot verifica. Nu exista ordine de plata pentru firma"));
  // With no payment orders in the scenario, the second chain's difference is null rather than 0,
  // and summary entry 12's note says the payouts cannot be checked.
  EXPECT_TRUE(json["paymentOrders"].empty());
  ASSERT_EQ(json["chains"].size(), 2u);
  EXPECT_NEAR(json["chains"][0]["difference"].get<double>(), 0.0049, 1e-9);
  EXPECT_TRUE(json["chains"][1]["difference"].is_null());
}

TEST_F(ReconcileToolTest, TextCsvAndXlsxPresentTheSameRows) {
  // Runs the same period in text, CSV and xlsx, and ties each format back to the same 16 rows.
  const TRun text = Run(October());
  ASSERT_EQ(text.Status, ReconcileOutOfBalance) << text.Err;
  EXPECT_TRUE(text.Out.starts_with(
      "Reconciliere Trendyol - ZUD, dupa payment_date: 01.10.2025 - 31.10.2025: 14 exceptii, 2 "
      "informatii; platile (TRY) nu se pot verifica\n\n"
      "COMANDA     Comenzi lipsa"))
      << text.Out;
  EXPECT_NE(text.Out.find("\n16 randuri: 14 exceptii, 2 informatii\n"), std::string::npos)
      << text.Out;
  EXPECT_EQ(
      LineWith(text.Out, "= Diferenta neexplicata"),
      "            = Diferenta neexplicata                                           -    0,0049");
  EXPECT_EQ(LineWith(text.Out, "S7 "),
            "CHITANTA  Incasarea lipseste                                                       "
            "              01.10.2025 09:06:00  S7              Sale              03.10.2025 "
            "00:00:00  30.09.2025  O7                                                         "
            "                1       30,00                30,00");

  const TRun csv = Run(October({"--format", "csv"}));
  ASSERT_EQ(csv.Status, ReconcileOutOfBalance) << csv.Err;
  ASSERT_TRUE(csv.Out.starts_with("\xEF\xBB\xBF"
                                  "cod;motiv;transaction_date;"));
  // Seventeen newlines: the header plus the 16 rows, each line ending in \r\n as the search below
  // requires.
  EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 17);
  EXPECT_NE(csv.Out.find("\r\nCHITANTA;Incasarea lipseste;01.10.2025 09:06:00;S7;Sale;"
                         "03.10.2025 00:00:00;30.09.2025;O7;;1;30,00;;30,00\r\n"),
            std::string::npos)
      << csv.Out;

  const std::string path = (Folder / "Reconciliere.xlsx").string();
  // The xlsx format needs --out (see the wrong calls below), and the tool then writes nothing to
  // standard output.
  const TRun xlsx = Run(October({"--format=xlsx", "--out", path}));
  ASSERT_EQ(xlsx.Status, ReconcileOutOfBalance) << xlsx.Err;
  EXPECT_EQ(xlsx.Out, "");
  std::ifstream file(path, std::ios::binary);
  TwbWorkbook book;
  test::Load(book, std::string(std::istreambuf_iterator<char>(file), {}));
  for (std::size_t i = 0; i < test::ExpectedReconciliationRows().size(); ++i) {
    const std::string& number = test::ExpectedReconciliationRows()[i].TransactionNo;
    EXPECT_EQ(test::CellText(book, 1, "D" + std::to_string(i + 2)),
              number.empty() ? "<none>" : number);
  }
  // No cell in A18 shows that nothing follows the 16 rows.
  EXPECT_EQ(test::CellText(book, 1, "A18"), "<none>");
}

TEST_F(ReconcileToolTest, StatusSaysWhetherThePeriodIsInBalance) {
  // One sale in order, a commission line (information), and October's payouts fetched (a
  // payment order of September, so that the company has payouts at all).
  Company.Execute("delete from log_incasari_trendyol where transaction_no not in ('S1', 'C1');"
                  "insert into trendyol_preluari (magazin, tip, de_la, pana_la, rezultat) "
                  "values ('RO', 'PaymentOrder', '2025-10-01', '2025-10-31', 'primit');"
                  "insert into trendyol_plati (id, transaction_type, transaction_date, "
                  "payment_order_id, debit) values ('P1', 'PaymentOrder', '2025-09-01', '1', 0)");
  // With only S1 and the commission line C1 left, the one row is information and there are no
  // exceptions, so the status is balanced.
  const TRun balanced = Run(October());
  EXPECT_EQ(balanced.Status, ReconcileBalanced) << balanced.Err;
  EXPECT_NE(balanced.Out.find("\n1 rand: 0 exceptii, 1 informatie\n"), std::string::npos)
      << balanced.Out;

  // Removing the reconciliation function turns the same call into a failure, with the message on
  // the error stream and nothing on the output.
  Company.Execute("drop function zud_reconciliere(date, date)");
  const TRun failed = Run(October());
  EXPECT_EQ(failed.Status, ReconcileFailed);
  EXPECT_EQ(failed.Out, "");
  EXPECT_TRUE(failed.Err.starts_with("Baza de date a firmei nu are functiile de reconciliere"))
      << failed.Err;

  // Only the database name changes, to one the test never creates; because Run reads the
  // environment on each call, this run fails to reach it, and TearDown unsets the variable.
  test::SetEnv("PGDATABASE", (Company.Name() + "_lipsa").c_str());
  EXPECT_EQ(Run(October()).Status, ReconcileFailed);
}

TEST_F(ReconcileToolTest, HelpAndWrongCalls) {
  const TRun help = Run({"--help"});
  EXPECT_EQ(help.Status, ReconcileBalanced);
  EXPECT_EQ(help.Out, ReconcileUsage);
  EXPECT_EQ(help.Err, "");
  // --version still succeeds when an invalid --format value comes before it.
  const TRun version = Run({"--format", "pdf", "--version"});
  EXPECT_EQ(version.Status, ReconcileBalanced);
  EXPECT_TRUE(version.Out.starts_with("wvarnolet-reconcile 2")) << version.Out;

  // Each wrong call exits with ReconcileWrongCall and writes nothing to its output. Its error
  // stream holds the tool's name, the message, a blank line and the usage. 2025-02-30 is refused
  // although it has the right shape, so the day itself is checked; --to before --from is accepted.
  struct TCase {
    std::vector<std::string> Args;
    const char* Error;
  } const cases[] = {
      {{"--from", "2025-10-01"}, "--from si --to se dau impreuna"},
      {{"--from", "01.10.2025", "--to", "2025-10-31"},
       "--from cere o zi scrisa YYYY-MM-DD, nu \"01.10.2025\""},
      {{"--to", "2025-02-30", "--from", "2025-02-01"},
       "--to cere o zi scrisa YYYY-MM-DD, nu \"2025-02-30\""},
      {{"--format", "pdf"}, "--format este text, csv, xlsx sau json, nu \"pdf\""},
      {{"--format", "xlsx"}, "--format xlsx cere --out FISIER"},
      {{"--out"}, "--out cere o valoare"},
      {{"raport"}, "argument in plus: raport"},
      {{"--bogus=1"}, "optiune necunoscuta: --bogus"},
  };
  for (const TCase& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, ReconcileWrongCall) << c.Error;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, std::string("wvarnolet-reconcile: ") + c.Error + "\n\n" + ReconcileUsage);
  }
}

TEST_F(ReconcileToolTest, ADatabaseOfAnotherVersionIsNamedWithTheCommandThatUpgradesIt) {
  // Removing step 6 from the schema history and dropping two tables makes the database report
  // version 5. The expected message takes the required version from ProgramSchema().Steps.size(),
  // so adding a step does not break the test.
  Company.Execute("delete from wvarnolet_istoric_schema where pas = 6;"
                  "drop table log_incasari_trendyol_plata, trendyol_plati");
  const TRun run = Run({"--from", "2026-10-01", "--to", "2026-10-31"});
  EXPECT_EQ(run.Status, ReconcileFailed);
  EXPECT_EQ(run.Err, "Baza de date a firmei are versiunea 5 a obiectelor wVarnolet, iar programul "
                     "are nevoie de versiunea " +
                         std::to_string(ProgramSchema().Steps.size()) +
                         ". Actualizati-o cu comanda: wvarnolet-db upgrade\n");
  EXPECT_TRUE(run.Out.empty()) << run.Out;
}

} // namespace

namespace {

// The payouts' scenario: three months of a company that fetches from the marketplace.
class ReconcilePayoutsTest : public ReconcileToolTest {
protected:
  // Same fixture and SetUp; only the planted rows differ.
  const char* Scenario() const override { return test::PayoutScenarioSql; }

  // The run's status comes back through the reference. The tool must write nothing to its error
  // stream, and its output must be JSON, or parse throws.
  static nlohmann::json Json(const std::string& from, const std::string& to, int& status) {
    const TRun run = Run({"--from", from, "--to", to, "--format", "json"});
    status = run.Status;
    EXPECT_EQ(run.Err, "");
    return nlohmann::json::parse(run.Out);
  }
};

// One period of the payouts scenario and what its JSON must contain, each item reduced to one line
// of text so that a mismatch shows as a readable list.
struct TPeriodCase {
  const char* From;
  const char* To;
  bool Balanced;
  // Each row as "cod transaction_no: motiv = amount" (the difference, else the lines' amount).
  std::vector<std::string> Rows;
  // Each payment order as "id date paid difference".
  std::vector<std::string> PaymentOrders;
  // Each chain as "name currency difference" (payouts: the roll-forward's figures before it).
  std::vector<std::string> Chains;
};

// A null figure becomes "-". Other figures use AmountText under the Romanian settings from SetUp,
// so 375 appears as "375,00".
std::string Amount(const nlohmann::json& value) {
  return value.is_null() ? "-" : AmountText(value.get<double>(), false);
}

// Each month of the scenario and their quarter, through the tool's JSON: its rows, its payment
// orders, its chains closing or the rows that explain them, whether it balances and the exit
// code; the quarter's figures are the sums of its months'.
TEST_F(ReconcilePayoutsTest, EachPeriodBalancesOrSaysWhy) {
  const std::string transit = "Linii ale perioadei inca neplatite de Trendyol la sfarsitul ei "
                              "(bani in tranzit, ";
  // August, September, October, then the quarter from August to October. The quarter's figures are
  // checked against the months' below, through the reports' indices 0 to 3. The payouts figures
  // satisfy start + revenue − netted − paid − end = difference, e.g. September 90 + 270 − 0 − 355
  // − 0 = 5. The receipts figures satisfy lines − receipts − open invoices = difference, e.g. 285
  // − 225 − 0 = 60.
  const std::vector<TPeriodCase> cases{
      {"2026-08-01",
       "2026-08-31",
       true,
       {"ALTE C7: Linii de tip Commission, care nu se importa in ZUD = -30,00",
        "ULTERIOARE S6: Linii ale comenzii de dupa perioada: Return R6 din 03.09.2026 = -80,00",
        "TRANZIT S2: " + transit + "RON) = 90,00"},
       {"700 2026-08-25 375,00 0,00"},
       {"receipts RON 530,00 530,00 0,00 0,00", "payouts RON 0,00 465,00 0,00 375,00 90,00 0,00"}},
      {"2026-09-01",
       "2026-09-30",
       false,
       {"CHITANTA S9: Incasarea nu este in ziua platii 02.09.2026, ci in alta luna (datata pe "
        "plata estimata, schimbata de Trendyol?) = 0,00",
        "PLATA R6: Venitul liniilor, minus ce retine ordinul, difera de suma platita = 5,00"},
       {"701 2026-09-02 330,00 0,00", "702 2026-09-20 25,00 5,00"},
       {"receipts RON 285,00 225,00 0,00 60,00", "payouts RON 90,00 270,00 0,00 355,00 0,00 5,00"}},
      {"2026-10-01",
       "2026-10-31",
       false,
       {"CHITANTA S10: Incasarile comenzii depasesc factura cu ce s-a scazut din pret: Coupon "
        "K10 = 10,00",
        "CHITANTA N1: Incasarea lipseste = 40,00",
        "ALTE CW1: Linii de tip Commission, care nu se importa in ZUD = -60,00",
        "ALTE K10: Linii de tip Coupon, care nu se importa in ZUD = -10,00",
        "PLATA : Plata nu este verificata pentru aceste zile: platile nu au fost preluate din "
        "Trendyol = -",
        "TRANZIT E1: " + transit + "EUR) = 25,00", "TRANZIT S10: " + transit + "RON) = 120,00"},
       {},
       {"receipts EUR 30,00 30,00 0,00 0,00", "payouts EUR 0,00 25,00 0,00 0,00 25,00 0,00",
        "receipts RON 630,00 600,00 30,00 0,00", "payouts RON 0,00 120,00 0,00 0,00 120,00 0,00"}},
      {"2026-08-01",
       "2026-10-31",
       false,
       {},
       {"700 2026-08-25 375,00 0,00", "701 2026-09-02 330,00 0,00", "702 2026-09-20 25,00 5,00"},
       {"receipts EUR 30,00 30,00 0,00 0,00", "payouts EUR 0,00 25,00 0,00 0,00 25,00 0,00",
        "receipts RON 1445,00 1355,00 30,00 60,00",
        "payouts RON 0,00 855,00 0,00 730,00 120,00 5,00"}},
  };
  std::vector<nlohmann::json> reports;
  for (const TPeriodCase& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " - " + c.To);
    int status = 0;
    // The reference is used only within this iteration, before the next emplace_back can move the
    // vector's elements.
    const nlohmann::json& json = reports.emplace_back(Json(c.From, c.To, status));
    EXPECT_EQ(json["balanced"], c.Balanced);
    EXPECT_EQ(status, c.Balanced ? ReconcileBalanced : ReconcileOutOfBalance);
    // The quarter lists no rows and is out of balance, so its rows go unchecked; a balanced period
    // with an empty list must have no rows.
    if (!c.Rows.empty() || c.Balanced) {
      std::vector<std::string> rows;
      for (const nlohmann::json& row : json["rows"])
        rows.push_back(
            row["cod"].get<std::string>() + " " +
            (row["transaction_no"].is_null() ? "" : row["transaction_no"].get<std::string>()) +
            ": " + row["motiv"].get<std::string>() + " = " +
            Amount(row["diferenta"].is_null() ? row["suma_linii"] : row["diferenta"]));
      EXPECT_EQ(rows, c.Rows);
    }
    // Payment orders and chains are compared in every period, including October's empty list of
    // orders.
    std::vector<std::string> orders;
    for (const nlohmann::json& order : json["paymentOrders"])
      orders.push_back(order["id"].get<std::string>() + " " + order["date"].get<std::string>() +
                       " " + Amount(order["paid"]) + " " + Amount(order["difference"]));
    EXPECT_EQ(orders, c.PaymentOrders);
    std::vector<std::string> chains;
    for (const nlohmann::json& chain : json["chains"]) {
      std::string text =
          chain["name"].get<std::string>() + " " + chain["currency"].get<std::string>();
      // Receipts chains and payouts chains carry different figures, so the list of keys is chosen
      // by the chain's name.
      for (const char* figure :
           chain["name"] == "receipts"
               ? std::vector<const char*>{"lines", "receipts", "openInvoices", "difference"}
               : std::vector<const char*>{"transitAtStart", "linesRevenue", "netted", "paid",
                                          "transitAtEnd", "difference"})
        text += " " + Amount(chain[figure]);
      chains.push_back(text);
    }
    EXPECT_EQ(chains, c.Chains);
  }

  // The quarter, figure by figure: the sums of its months', in transit from its first month's
  // start to its last month's end.
  const auto figure = [&](std::size_t report, const char* name, const char* key) {
    // Takes the first RON chain with that name. A missing chain gives -1, which makes the sum
    // below fail instead of throwing.
    for (const nlohmann::json& chain : reports[report]["chains"])
      if (chain["name"] == name && chain["currency"] == "RON")
        return chain[key].get<double>();
    return -1.0;
  };
  // Flow figures add up across the months. Only RON is compared, since EUR appears only in
  // October.
  for (const auto& [name, key] :
       std::vector<std::pair<const char*, const char*>>{{"receipts", "lines"},
                                                        {"receipts", "receipts"},
                                                        {"receipts", "difference"},
                                                        {"payouts", "linesRevenue"},
                                                        {"payouts", "netted"},
                                                        {"payouts", "paid"},
                                                        {"payouts", "difference"}})
    EXPECT_NEAR(figure(3, name, key),
                figure(0, name, key) + figure(1, name, key) + figure(2, name, key), 1e-9)
        << name << " " << key;
  // Transit figures are balances at a point in time, so the quarter's start is August's start and
  // its end is October's end, not sums.
  EXPECT_NEAR(figure(3, "payouts", "transitAtStart"), figure(0, "payouts", "transitAtStart"), 1e-9);
  EXPECT_NEAR(figure(3, "payouts", "transitAtEnd"), figure(2, "payouts", "transitAtEnd"), 1e-9);
}

} // namespace
