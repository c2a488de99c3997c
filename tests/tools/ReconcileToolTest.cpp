#include "EnvironmentVariable.h"
#include "PgEnvironment.h"
#include "ReconciliationScenario.h"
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

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// The tool over a company database with the planted differences, reached as the program
// reaches it: through the standard PostgreSQL environment variables.
class ReconcileToolTest : public testing::Test {
protected:
  test::TTestDatabase Company{test::TTestDatabaseKind::Company};
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("wv-reconcile-tool-" + std::to_string(::getpid()));

  void SetUp() override {
    TFormatSettings settings = RomanianFormatSettings();
    SetFormatSettings(settings);
    Company.Execute(test::ReconciliationScenarioSql);
    const test::TTestServer& server = test::TestServer();
    test::SetEnv("PGHOST", server.Host.c_str());
    test::SetEnv("PGPORT", std::to_string(server.Port).c_str());
    test::SetEnv("PGUSER", server.User.c_str());
    test::SetEnv("PGPASSWORD", server.Password.c_str());
    test::SetEnv("PGDATABASE", Company.Name().c_str());
    test::SetEnv("PGSSLMODE", "require");
    std::filesystem::create_directories(Folder);
  }

  void TearDown() override {
    for (const char* name : {"PGHOST", "PGPORT", "PGUSER", "PGPASSWORD", "PGDATABASE", "PGSSLMODE"})
      test::UnsetEnv(name);
    std::filesystem::remove_all(Folder);
  }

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
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
  }

  static std::vector<std::string> October(std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--from", "2025-10-01", "--to=2025-10-31"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

// The same rows as the window's, in the same order, and the summary with its payouts' note.
TEST_F(ReconcileToolTest, JsonGivesTheRowsAndTotalsOfThePeriod) {
  const TRun run = Run(October({"--format", "json"}));
  ASSERT_EQ(run.Status, ReconcileOutOfBalance) << run.Err;
  EXPECT_EQ(run.Err, "");
  const nlohmann::json json = nlohmann::json::parse(run.Out);
  EXPECT_EQ(json["from"], "2025-10-01");
  EXPECT_EQ(json["to"], "2025-10-31");
  EXPECT_EQ(json["outOfBalance"], true);
  const auto& expected = test::ExpectedReconciliationRows();
  ASSERT_EQ(json["rows"].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const nlohmann::json& row = json["rows"][i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row["cod"], expected[i].Check);
    EXPECT_EQ(row["transaction_no"], expected[i].TransactionNo);
    EXPECT_EQ(row["motiv"], expected[i].Reason);
    EXPECT_NEAR(row[expected[i].Check == "ALTE" ? "suma_linii" : "diferenta"].get<double>(),
                expected[i].Difference, 1e-9);
  }
  EXPECT_EQ(json["rows"][0]["transaction_date"], "2025-10-01 09:01:00");
  EXPECT_EQ(json["rows"][0]["order_date"], "2025-09-30");
  EXPECT_EQ(json["rows"][5]["incasare_lipsa"], true);
  EXPECT_EQ(json["summary"][2]["code"], "CHITANTA");
  EXPECT_EQ(json["summary"][2]["count"], 6);
  EXPECT_EQ(json["summary"][5]["code"], "PLATA");
  EXPECT_TRUE(json["summary"][5]["count"].is_null());
  EXPECT_TRUE(json["summary"][5]["note"].get<std::string>().starts_with(
      "Nu se verifica. Nu exista date de plata pentru firma"));
  EXPECT_NEAR(json["summary"][6]["amount"].get<double>(), 675.0049, 1e-9);
}

TEST_F(ReconcileToolTest, TextCsvAndXlsxPresentTheSameRows) {
  const TRun text = Run(October());
  ASSERT_EQ(text.Status, ReconcileOutOfBalance) << text.Err;
  EXPECT_TRUE(text.Out.starts_with(
      "Reconciliere Trendyol - ZUD, dupa payment_date: 01.10.2025 - 31.10.2025\n\n"
      "COMANDA   Comenzi lipsa"))
      << text.Out;
  EXPECT_NE(text.Out.find("\nExceptii: 16\n"), std::string::npos) << text.Out;
  EXPECT_EQ(LineWith(text.Out, "= Diferenta neexplicata"),
            "          = Diferenta neexplicata                                      -    0,0049");
  EXPECT_EQ(LineWith(text.Out, "S7 "),
            "CHITANTA  Incasarea lipseste                                                       "
            "            2025-10-01 09:06:00  S7              Sale              2025-10-03 "
            "00:00:00  30.09.2025  O7                                                         "
            "                1       30,00                30,00");

  const TRun csv = Run(October({"--format", "csv"}));
  ASSERT_EQ(csv.Status, ReconcileOutOfBalance) << csv.Err;
  ASSERT_TRUE(csv.Out.starts_with("\xEF\xBB\xBF"
                                  "cod;motiv;transaction_date;"));
  EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 17);
  EXPECT_NE(csv.Out.find("\r\nCHITANTA;Incasarea lipseste;01.10.2025 09:06:00;S7;Sale;"
                         "03.10.2025 00:00:00;30.09.2025;O7;;1;30,00;;30,00\r\n"),
            std::string::npos)
      << csv.Out;

  const std::string path = (Folder / "Reconciliere.xlsx").string();
  const TRun xlsx = Run(October({"--format=xlsx", "--out", path}));
  ASSERT_EQ(xlsx.Status, ReconcileOutOfBalance) << xlsx.Err;
  EXPECT_EQ(xlsx.Out, "");
  std::ifstream file(path, std::ios::binary);
  TwbWorkbook book;
  test::Load(book, std::string(std::istreambuf_iterator<char>(file), {}));
  for (std::size_t i = 0; i < test::ExpectedReconciliationRows().size(); ++i)
    EXPECT_EQ(test::CellText(book, 1, "D" + std::to_string(i + 2)),
              test::ExpectedReconciliationRows()[i].TransactionNo);
  EXPECT_EQ(test::CellText(book, 1, "A18"), "<none>");
}

TEST_F(ReconcileToolTest, StatusSaysWhetherThePeriodIsInBalance) {
  Company.Execute("delete from log_incasari_trendyol where transaction_no not in ('S1', 'C1')");
  const TRun balanced = Run(October());
  EXPECT_EQ(balanced.Status, ReconcileBalanced) << balanced.Err;
  EXPECT_NE(balanced.Out.find("\nExceptii: 1\n"), std::string::npos) << balanced.Out;

  Company.Execute("drop function zud_reconciliere(date, date)");
  const TRun failed = Run(October());
  EXPECT_EQ(failed.Status, ReconcileFailed);
  EXPECT_EQ(failed.Out, "");
  EXPECT_TRUE(failed.Err.starts_with("Baza de date a firmei nu are functiile de reconciliere"))
      << failed.Err;

  test::SetEnv("PGDATABASE", (Company.Name() + "_lipsa").c_str());
  EXPECT_EQ(Run(October()).Status, ReconcileFailed);
}

TEST_F(ReconcileToolTest, HelpAndWrongCalls) {
  const TRun help = Run({"--help"});
  EXPECT_EQ(help.Status, ReconcileBalanced);
  EXPECT_EQ(help.Out, ReconcileUsage);
  EXPECT_EQ(help.Err, "");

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
      {{"raport"}, "optiune necunoscuta: raport"},
  };
  for (const TCase& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, ReconcileWrongCall) << c.Error;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, std::string("wvarnolet-reconcile: ") + c.Error + "\n\n" + ReconcileUsage);
  }
}

TEST_F(ReconcileToolTest, ADatabaseOfAnotherVersionIsNamedWithTheCommandThatUpgradesIt) {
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
