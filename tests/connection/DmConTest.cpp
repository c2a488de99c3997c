#include "EnvironmentVariable.h"
#include "StoredPassword.h"
#include "TestDatabase.h"
#include "u_dmCon.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// What the login relies on: nothing is connected and no login value is set before it runs,
// the company connection waits for the login to point it at the company, the directory is
// reached at once, both as the program's role, and the password never travels in clear.
TEST(DmCon, ConnectionsWaitForTheLogin) {
  wv::TdmCon dmCon;
  EXPECT_TRUE(dmCon.conZud.Settings().Disconnected);
  EXPECT_FALSE(dmCon.conZudMob.Settings().Disconnected);
  EXPECT_EQ(dmCon.conZudMob.Settings().Database, "zud_mob"); // the directory's, on every server
  for (const wv::TPgConnection* connection : {&dmCon.conZud, &dmCon.conZudMob}) {
    EXPECT_FALSE(connection->Connected());
    EXPECT_EQ(connection->Settings().User, "zud");
    EXPECT_EQ(connection->Settings().Password, wv::StoredDatabasePassword());
    EXPECT_EQ(connection->Settings().SslMode, wv::TPgSslMode::Require);
  }
  for (const std::string* value :
       {&dmCon.glNumeFirma, &dmCon.glUser, &dmCon.glUserPass, &dmCon.glDataBase, &dmCon.glUserRol,
        &dmCon.glEuPL, &dmCon.glJasIP, &dmCon.glJasProtocol})
    EXPECT_EQ(*value, "");
}

TEST(DmCon, StoredPasswordIsTheRoleOfTheTestServer) {
  EXPECT_EQ(wv::StoredDatabasePassword(), wv::test::TestServer().Password);
}

// The login queries run against a company database made from the schema.
TEST(DmCon, LoginQueriesRunOnTheCompanySchema) {
  wv::test::TTestDatabase company(wv::test::TTestDatabaseKind::Company);
  company.Execute("insert into emitent values ('ana', 'pw', 'PL1');"
                  "insert into aplicatie_mob values ('Wvarnolet', true);"
                  "insert into aplicatie_mob_emitent values ('ana', 'Wvarnolet', 'admin');"
                  "insert into eu values ('10.0.0.5:8080');");
  wv::TdmCon dmCon;
  dmCon.conZud.SetServer(company.Settings().Server);
  dmCon.conZud.SetPort(company.Settings().Port);
  dmCon.conZud.SetDatabase(company.Name());

  dmCon.dsEmitent.ParamByName("pEmitent").SetAsString("ana");
  dmCon.dsEmitent.ParamByName("pP").SetAsString("pw");
  dmCon.dsEmitent.Open();
  EXPECT_EQ(dmCon.dsEmitent.FieldByName("eu_punct_lucru").AsString(), "PL1");

  dmCon.dsAplicatieMob.ParamByName("pAplicatieMob").SetAsString("wvarnolet");
  dmCon.dsAplicatieMob.Open();
  EXPECT_EQ(dmCon.dsAplicatieMob.RecordCount(), 1);

  dmCon.dsAplicatieMobEmitent.ParamByName("pEmitent").SetAsString("ana");
  dmCon.dsAplicatieMobEmitent.ParamByName("pAplicatieMob").SetAsString("WVARNOLET");
  dmCon.dsAplicatieMobEmitent.Open();
  EXPECT_EQ(dmCon.dsAplicatieMobEmitent.FieldByName("rol").AsString(), "admin");

  dmCon.dsEu.Open();
  EXPECT_EQ(dmCon.dsEu.FieldByName("jas_ip").AsString(), "10.0.0.5:8080");
}

// A company server whose date style is "SQL, DMY", and an environment that says the same
// and asks for another encoding, do not reach the program: the log's timestamps still read
// as dates and its texts as UTF-8.
TEST(DmCon, TheLogReadsWhateverDateStyleTheServerAndEnvironmentSay) {
  wv::test::TTestDatabase company(wv::test::TTestDatabaseKind::Company);
  company.Execute("alter database " + company.Name() +
                  " set datestyle = 'SQL, DMY';"
                  "alter database " +
                  company.Name() +
                  " set client_encoding = 'LATIN1';"
                  "insert into log_incasari_trendyol (transaction_no, transaction_date, "
                  "  product_name_description) values ('1', '2025-10-02 14:05:09', 'Şal');");
  wv::test::SetEnv("PGDATESTYLE", "SQL, DMY");
  wv::test::SetEnv("PGOPTIONS", "-c DateStyle=German -c client_encoding=LATIN2");
  wv::test::SetEnv("PGCLIENTENCODING", "LATIN1");
  wv::TdmCon dmCon;
  dmCon.conZud.SetServer(company.Settings().Server);
  dmCon.conZud.SetPort(company.Settings().Port);
  dmCon.conZud.SetDatabase(company.Name());
  wv::TPgQuery log(dmCon.conZud,
                   "select transaction_date, product_name_description from log_incasari_trendyol");
  log.Open();
  wv::test::UnsetEnv("PGDATESTYLE");
  wv::test::UnsetEnv("PGOPTIONS");
  wv::test::UnsetEnv("PGCLIENTENCODING");
  EXPECT_EQ(
      wv::FormatDateTime("yyyy-mm-dd hh:nn:ss", log.FieldByName("transaction_date").AsDateTime()),
      "2025-10-02 14:05:09");
  EXPECT_EQ(log.FieldByName("product_name_description").AsString(), "Şal");
}

} // namespace
