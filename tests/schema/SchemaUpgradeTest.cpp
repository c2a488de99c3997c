// The upgrade of a company database against the real server: a fresh install, two desks at
// once, a connection cut in the middle, a step that fails, and what refuses an upgrade before
// anything runs.

#include "SchemaUpgrade.h"

#include "PgQuery.h"
#include "SchemaCheck.h"
#include "SchemaPlan.h"
#include "SchemaState.h"
#include "TestDatabase.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace wv::test {
namespace {

// Returns the first column of the first row as text. Counts come back as digits and booleans as
// "t" or "f", which is how the tests compare them.
std::string Value(TPgConnection& connection, const std::string& sql) {
  TPgQuery query(connection, sql);
  query.Open();
  return query.Field(0, 0).AsString();
}

// The test server's superuser, over its own socket: roles are made only by it.
TPgConnection Superuser() {
  TPgConnectionSettings settings;
  settings.Server = TestServer().Socket;
  settings.Port = TestServer().Port;
  // Connects to the postgres maintenance database, since roles belong to the whole server rather
  // than to the company database.
  settings.Database = "postgres";
  settings.User = "postgres";
  settings.SslMode = TPgSslMode::Prefer;
  return TPgConnection(settings);
}

// The message of the refusal `work` ends in, or "" when it ends well.
template <typename Work> std::string Refusal(Work work) {
  try {
    work();
  } catch (const ESchemaError& error) {
    return error.Message();
  }
  return "";
}

// The program's catalog with one step's text replaced.
TSchemaCatalog WithStep(int version, const std::string& text) {
  TSchemaCatalog catalog = ProgramSchema();
  // Steps are numbered from 1 and stored from index 0, so version 3 edits Steps[2].
  catalog.Steps[static_cast<std::size_t>(version - 1)].Text = text;
  // The checksum is replaced along with the text, so the altered step does not carry the program's
  // own checksum.
  catalog.Steps[static_cast<std::size_t>(version - 1)].Checksum = "altul";
  return catalog;
}

// Each test gets a fresh Erp-kind database and one connection to it. Members are built in
// declaration order, so Erp exists before Connection reads its settings.
class SchemaUpgradeTest : public testing::Test {
protected:
  TTestDatabase Erp{TTestDatabaseKind::Erp};
  TPgConnection Connection{Erp.Settings()};

  // Reads what is installed and plans against the program's catalog; Status Current means nothing
  // is left to apply.
  TSchemaPlan Plan() {
    return PlanSchemaUpgrade(ReadSchemaState(Connection, ProgramSchema()), ProgramSchema());
  }
};

TEST_F(SchemaUpgradeTest, InstallsEveryStepAndDefinitionOnceThenFindsNothingToDo) {
  std::vector<std::string> reported;
  TSchemaUpgradeOptions options;
  // Collects every report line: steps are reported one per line, first to last, and the
  // definitions in one closing line.
  options.Report = [&reported](const std::string& line) { reported.push_back(line); };
  const TSchemaUpgradeResult first = UpgradeSchema(Connection, ProgramSchema(), options);
  EXPECT_TRUE(first.Changed);
  EXPECT_EQ(first.Version, ProgramSchema().Version());
  EXPECT_EQ(reported.front(), "Aplicat: pasul schema/steps/0001-settlement-log.sql");
  // rfind(prefix, 0) == 0 only checks that the line starts with the prefix, so the rest of the
  // definition list is not pinned.
  EXPECT_EQ(reported.back().rfind("Definitiile aplicate: settlement/sql/log.sql, ", 0), 0u);
  EXPECT_EQ(Plan().Status, TSchemaStatus::Current);
  // Each applied step leaves one history row with pas set, so their count equals the catalog
  // version. Definition rows have pas null.
  EXPECT_EQ(
      Value(Connection, "select count(*) from wvarnolet_istoric_schema where pas is not null"),
      std::to_string(ProgramSchema().Version()));
  // The history records the connecting user in aplicat_de.
  EXPECT_EQ(Value(Connection, "select aplicat_de from wvarnolet_istoric_schema limit 1"),
            Erp.Settings().User);

  // A second run on a current database reports no change, and the startup check passes.
  const TSchemaUpgradeResult second = UpgradeSchema(Connection, ProgramSchema(), {});
  EXPECT_FALSE(second.Changed);
  EXPECT_NO_THROW(RequireProgramSchema(Connection));
}

TEST_F(SchemaUpgradeTest, TwoUpgradesAtOnceApplyEachStepOnce) {
  // Each thread opens its own connection, so the two upgrades run as separate sessions.
  auto upgrade = [this] {
    TPgConnection connection(Erp.Settings());
    return UpgradeSchema(connection, ProgramSchema(), {}).Changed;
  };
  std::future<bool> one = std::async(std::launch::async, upgrade);
  std::future<bool> two = std::async(std::launch::async, upgrade);
  const bool changedOne = one.get();
  const bool changedTwo = two.get();
  // With two booleans, NE means exactly one run changed something and the other found the work
  // already done.
  EXPECT_NE(changedOne, changedTwo) << "exactly one of them upgrades";
  // One row per step plus one per definition. A catalog of version 6 with 2 definitions, for
  // example, must leave exactly 8 rows, so no step or definition ran twice.
  EXPECT_EQ(Value(Connection, "select count(*) from wvarnolet_istoric_schema"),
            std::to_string(ProgramSchema().Version() + ProgramSchema().Definitions.size()));
  EXPECT_EQ(Plan().Status, TSchemaStatus::Current);
}

TEST_F(SchemaUpgradeTest, AnUpgradeCutOffLeavesAWholeVersionAndTheNextOneFinishes) {
  // Appends a 60-second sleep to step 3, holding the upgrade inside that step long enough to be
  // killed.
  const TSchemaCatalog slow =
      WithStep(3, ProgramSchema().Step(3)->Text + "\nselect pg_sleep(60);\n");
  // The upgrade runs on its own connection in another thread and returns its error message, or
  // "not cut", through the future.
  std::future<std::string> cut = std::async(std::launch::async, [this, &slow] {
    TPgConnection connection(Erp.Settings());
    try {
      UpgradeSchema(connection, slow, {});
    } catch (const ESchemaError& error) {
      return error.Message();
    }
    return std::string("not cut");
  });
  // A separate session on the postgres database finds the sleeping backend and ends it.
  TPgConnection killer(TestSettings("postgres"));
  std::string killed = "f";
  // Polls every 50 ms for up to 200 tries (10 seconds). bool_or is null when no backend matches,
  // and coalesce turns that into false, read back as "f".
  for (int i = 0; i < 200 && killed != "t"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    killed = Value(killer, "select coalesce(bool_or(pg_terminate_backend(pid)), false) "
                           "from pg_stat_activity where datname = '" +
                               Erp.Name() + "' and query like 'select pg_sleep%'");
  }
  // Without a terminated backend, nothing after this point has anything to check.
  ASSERT_EQ(killed, "t");
  const std::string message = cut.get();
  EXPECT_NE(message.find("pasul schema/steps/0003-api-lines.sql"), std::string::npos) << message;

  // The cut step left nothing behind: the recorded version stays 2, and the checked table is still
  // absent.
  const TSchemaState state = ReadSchemaState(Connection, ProgramSchema());
  EXPECT_EQ(state.Version(), 2);
  EXPECT_EQ(Value(Connection, "select to_regclass('log_incasari_trendyol_api') is null"), "t");
  // A normal upgrade afterwards picks up from the cut step and reaches the current version.
  EXPECT_TRUE(UpgradeSchema(Connection, ProgramSchema(), {}).Changed);
  EXPECT_EQ(Plan().Status, TSchemaStatus::Current);
}

TEST_F(SchemaUpgradeTest, AFailedStepNamesItselfAndItsStatementAndKeepsTheStepsBefore) {
  const TSchemaCatalog broken = WithStep(
      4, "-- a comment\nalter table trendyol_api_cont alter column adresa_api set default 'x';\n"
         "\ncreate index nowhere on no_such_table (a);\n");
  EXPECT_EQ(Refusal([&] { UpgradeSchema(Connection, broken, {}); }),
            "Actualizarea bazei de date s-a oprit la pasul schema/steps/0004-api-gateway.sql, "
            "instructiunea de la linia 4 (\"create index nowhere on no_such_table (a)\"): "
            "relation \"no_such_table\" does not exist. Acest pas nu s-a aplicat; cele de "
            "dinainte raman aplicate");
  // Steps 1 to 3 stay applied. The alter in step 4 was undone with its step, so the column keeps
  // its prior default.
  EXPECT_EQ(ReadSchemaState(Connection, ProgramSchema()).Version(), 3);
  EXPECT_EQ(Value(Connection, "select column_default from information_schema.columns where "
                              "table_name = 'trendyol_api_cont' and column_name = 'adresa_api'"),
            "'https://api.trendyol.com'::text");
}

TEST_F(SchemaUpgradeTest, RefusesBeforeAnythingRunsAStepAppliedWithAnotherText) {
  // Installs everything first, so the history holds every step.
  UpgradeSchema(Connection, ProgramSchema(), {});
  // Changes the history: step 3's checksum no longer matches, step 6's row is removed, and two
  // tables are dropped.
  Erp.Execute("update wvarnolet_istoric_schema set suma_control = 'x' where pas = 3;"
              "delete from wvarnolet_istoric_schema where pas = 6;"
              "drop table log_incasari_trendyol_plata, trendyol_plati;");
  const std::string refusal = Refusal([&] { UpgradeSchema(Connection, ProgramSchema(), {}); });
  EXPECT_EQ(refusal.rfind("Pasul schema/steps/0003-api-lines.sql a fost aplicat in baza de date "
                          "cu alt text decat cel al programului",
                          0),
            0u)
      << refusal;
  // The dropped table is still absent, so the checksum refusal came before any pending step ran.
  EXPECT_EQ(Value(Connection, "select to_regclass('trendyol_plati') is null"), "t");
}

TEST_F(SchemaUpgradeTest, TellsAnOlderANewerAndANonZudDatabaseApart) {
  // With an empty history and no question callback, the check refuses and names the version
  // needed.
  EXPECT_EQ(Refusal([&] { RequireProgramSchema(Connection); }),
            "Baza de date a firmei nu are obiectele wVarnolet instalate, iar programul are "
            "nevoie de versiunea " +
                std::to_string(ProgramSchema().Version()) +
                ". Actualizati-o cu comanda: wvarnolet-db upgrade");
  std::string asked;
  // With a callback that answers yes, the same check asks and then upgrades, leaving the plan
  // Current.
  RequireProgramSchema(Connection, [&asked](const std::string& question) {
    asked = question;
    return true;
  });
  EXPECT_NE(asked.find("Actualizati acum baza de date?"), std::string::npos) << asked;
  EXPECT_EQ(Plan().Status, TSchemaStatus::Current);

  // A history row for step 99 makes the database newer than the program, which must refuse instead
  // of upgrading.
  Erp.Execute("insert into wvarnolet_istoric_schema (pas, fisier, suma_control, mod) "
              "values (99, 'schema/steps/0099-later.sql', 'x', 'aplicat')");
  const std::string newer = Refusal([&] { UpgradeSchema(Connection, ProgramSchema(), {}); });
  EXPECT_EQ(newer.rfind("Programul este mai vechi decat baza de date a firmei: baza de date are "
                        "versiunea 99",
                        0),
            0u)
      << newer;

  // An Empty-kind database lacks the company tables, so the upgrade refuses and lists what is
  // missing.
  TTestDatabase empty(TTestDatabaseKind::Empty);
  TPgConnection other(empty.Settings());
  const std::string notZud = Refusal([&] { UpgradeSchema(other, ProgramSchema(), {}); });
  EXPECT_EQ(notZud.rfind("Baza de date nu este baza de date a unei firme Zud: lipsesc emitent, "
                         "aplicatie_mob",
                         0),
            0u)
      << notZud;
}

TEST_F(SchemaUpgradeTest, ARoleThatMayNotChangeTheSchemaIsToldToAskAnAdministrator) {
  // Roles outlive the per-test database, so the role is created only when absent; a plain create
  // role would fail on a later run.
  Superuser().ExecuteScript(
      "do $$ begin if not exists (select from pg_roles where rolname = 'wv_cititor') then "
      "create role wv_cititor login password 'cititor'; end if; end $$");
  TPgConnectionSettings settings = Erp.Settings();
  settings.User = "wv_cititor";
  settings.Password = "cititor";
  TPgConnection reader(settings);
  const std::string expected = "Baza de date a firmei trebuie actualizata de un administrator: nu "
                               "are obiectele wVarnolet instalate, iar programul are nevoie de "
                               "versiunea " +
                               std::to_string(ProgramSchema().Version()) +
                               " (comanda: wvarnolet-db upgrade)";
  // The callback would set asked. It must stay false, because a role that may not change the
  // schema is refused before being offered the upgrade.
  bool asked = false;
  EXPECT_EQ(Refusal([&] {
              RequireProgramSchema(reader, [&asked](const std::string&) { return asked = true; });
            }),
            expected);
  EXPECT_FALSE(asked) << "offered an upgrade the role may not make";
  // UpgradeSchema refuses the same role with the same message.
  EXPECT_EQ(Refusal([&] { UpgradeSchema(reader, ProgramSchema(), {}); }), expected);
}

} // namespace
} // namespace wv::test
