/*
 * Drives TLoginSequence::Execute against the directory and company databases that LoginFixture
 * sets up, turning each thrown wv::Exception into its message so a test compares text. Successful
 * logins are checked by the gl* values they fill on TdmCon and by which datasets stay open.
 * Failures run as a parameter table and must leave only glNumeFirma set, the login queries closed
 * and the remembered-login file on disk. Other cases cover how PasswordForCompany chooses between
 * a digest and the typed password, a retry after a wrong password, how the JAS protocol follows
 * the eu table, an unreachable directory, and the question asked before upgrading a company
 * database.
 */
#include "LoginSequence.h"

#include "Dialogs.h"
#include "Exception.h"
#include "LoginFixture.h"
#include "SchemaCatalog.h"

#include <QFile>

namespace {

using wv::test::LoginFixture;

class LoginSequenceTest : public LoginFixture {
protected:
  // Declared before Login so it is constructed first: Login holds references to it and to DmCon,
  // and members are built in declaration order.
  wv::TRememberedLogin Remembered{RememberedPath()};
  wv::TLoginSequence Login{DmCon, Remembered};

  // The message of a failed attempt ("" when it succeeds).
  std::string Attempt(const std::string& company, const std::string& user,
                      const std::string& password) {
    // Execute reports failure by throwing wv::Exception; any other exception type is not caught
    // here and fails the test.
    try {
      Login.Execute(company, user, password);
      return "";
    } catch (const wv::Exception& error) {
      return error.Message();
    }
  }

  // Each test expects these three queries closed, whether the attempt succeeded or failed.
  void ExpectLoginQueriesClosed() {
    EXPECT_FALSE(Login.dsZudMobil.Active());
    EXPECT_FALSE(DmCon.dsEmitent.Active());
    EXPECT_FALSE(DmCon.dsAplicatieMob.Active());
  }
};

// Only the exact spelling "HashSHA2" selects a digest; the lowercase spelling and the empty type
// return the password unchanged. The non-ASCII case pins the same digest that
// NonAsciiPasswordIsDigestedFromUtf8 stores for ion.
TEST(PasswordForCompany, DigestOnlyForHashSha2Exactly) {
  EXPECT_EQ(wv::PasswordForCompany("secret", "HashSHA2"), wv::test::SecretDigest);
  EXPECT_EQ(wv::PasswordForCompany("Parolă€", "HashSHA2"),
            "a930f16a7fbf3daea5088c677b05a15f998613d1a54e209018bf1cf91e02f252");
  EXPECT_EQ(wv::PasswordForCompany("secret", "hashsha2"), "secret");
  EXPECT_EQ(wv::PasswordForCompany("secret", ""), "secret");
}

// glUserPass keeps the typed password, not the digest compared against emitent. Afterwards only
// dsAplicatieMobEmitent and dsEu stay open, and conZud points at the company database with SslMode
// Prefer.
TEST_F(LoginSequenceTest, SuccessFillsTheLoginValuesAndLeavesTwoQueriesOpen) {
  ASSERT_EQ(Attempt("Acme", "ana", "secret"), "");
  EXPECT_EQ(DmCon.glNumeFirma, "Acme");
  EXPECT_EQ(DmCon.glUser, "ana");
  EXPECT_EQ(DmCon.glUserPass, "secret");
  EXPECT_EQ(DmCon.glDataBase, Company.Name());
  EXPECT_EQ(DmCon.glUserRol, "admin");
  EXPECT_EQ(DmCon.glEuPL, "PL1");
  EXPECT_EQ(DmCon.glJasIP, "10.0.0.5:8080");
  EXPECT_EQ(DmCon.glJasProtocol, "http");
  ExpectLoginQueriesClosed();
  EXPECT_TRUE(DmCon.dsAplicatieMobEmitent.Active());
  EXPECT_TRUE(DmCon.dsEu.Active());
  EXPECT_EQ(DmCon.conZud.Settings().Database, Company.Name());
  EXPECT_EQ(DmCon.conZud.Settings().SslMode, wv::TPgSslMode::Prefer);
}

// Plain gets a null pw_hash_type, because AddCompany writes null for an empty type, and Lower gets
// "hashsha2"; both point at the same company database. ion's stored plain text matches under both,
// while ana's stored digest never equals the typed "secret" once no digest is made.
TEST_F(LoginSequenceTest, PasswordAsTypedWhenTheCompanyStoresNoDigest) {
  AddCompany("Plain", "");
  AddCompany("Lower", "hashsha2");
  Company.Execute("insert into emitent values ('ion', 'Parolă€', 'PL2');"
                  "insert into aplicatie_mob_emitent values ('ion', 'wvarnolet', 'op');");
  EXPECT_EQ(Attempt("Plain", "ion", "Parolă€"), "");
  EXPECT_EQ(Attempt("Lower", "ion", "Parolă€"), "");
  EXPECT_EQ(Attempt("Lower", "ana", "secret"), "User, Password eronate");
}

TEST_F(LoginSequenceTest, NonAsciiPasswordIsDigestedFromUtf8) {
  Company.Execute("insert into emitent values ('ion', "
                  "'a930f16a7fbf3daea5088c677b05a15f998613d1a54e209018bf1cf91e02f252', 'PL2');"
                  "insert into aplicatie_mob_emitent values ('ion', 'wvarnolet', 'op');");
  EXPECT_EQ(Attempt("Acme", "ion", "Parolă€"), "");
  EXPECT_EQ(DmCon.glUserPass, "Parolă€");
}

struct FailureCase {
  const char* name;
  const char* setup; // SQL on the company database
  const char* company;
  const char* user;
  const char* password;
  const char* message;
};

class LoginFailureTest : public LoginSequenceTest,
                         public testing::WithParamInterface<FailureCase> {};

// An empty setup string runs no SQL. Every failure, including those raised after all checks
// passed, must clear the other gl* values and close the login queries; glNumeFirma keeps the
// company exactly as typed.
TEST_P(LoginFailureTest, FailsWithItsMessageAndLeavesOnlyTheCompanyName) {
  if (*GetParam().setup != '\0')
    Company.Execute(GetParam().setup);
  EXPECT_EQ(Attempt(GetParam().company, GetParam().user, GetParam().password), GetParam().message);
  EXPECT_EQ(DmCon.glNumeFirma, GetParam().company);
  for (const std::string* value :
       {&DmCon.glUser, &DmCon.glUserPass, &DmCon.glDataBase, &DmCon.glUserRol, &DmCon.glEuPL,
        &DmCon.glJasIP, &DmCon.glJasProtocol})
    EXPECT_EQ(*value, "");
  ExpectLoginQueriesClosed();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(RememberedPath())));
}

// The company lookup is case-sensitive, so ACME fails, and so is the digest comparison, so an
// uppercased stored digest is rejected. Dropping a column makes a later field read throw, and that
// field error becomes the message.
INSTANTIATE_TEST_SUITE_P(
    Checks, LoginFailureTest,
    testing::Values(
        FailureCase{"UnknownCompany", "", "Nobody", "ana", "secret", "Companie inexistenta"},
        FailureCase{"CompanyInOtherCase", "", "ACME", "ana", "secret", "Companie inexistenta"},
        FailureCase{"WrongPassword", "", "Acme", "ana", "Secret", "User, Password eronate"},
        FailureCase{"UpperCaseStoredDigest",
                    "update emitent set operator_parola = upper(operator_parola)", "Acme", "ana",
                    "secret", "User, Password eronate"},
        FailureCase{"ApplicationMissing",
                    "delete from aplicatie_mob_emitent; delete from aplicatie_mob", "Acme", "ana",
                    "secret", "Aplicatia Wvarnolet nu este disponibila"},
        FailureCase{"ApplicationInactive", "update aplicatie_mob set activ = false", "Acme", "ana",
                    "secret", "Aplicatia Wvarnolet nu este disponibila"},
        FailureCase{"NotEnabledForUser", "delete from aplicatie_mob_emitent", "Acme", "ana",
                    "secret", "Aplicatia Wvarnolet nu este disponibila pentru user-ul ana"},
        // Every check passed, but a login value cannot be read.
        FailureCase{"RoleUnreadable", "alter table aplicatie_mob_emitent drop column rol", "Acme",
                    "ana", "secret", "Field 'rol' not found"},
        FailureCase{"WorkplaceUnreadable", "alter table emitent drop column eu_punct_lucru", "Acme",
                    "ana", "secret", "Field 'eu_punct_lucru' not found"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A failed password check still leaves conZud pointed at the company database with SslMode Prefer.
TEST_F(LoginSequenceTest, CompanyConnectionStaysPointedAfterAFailedCheck) {
  EXPECT_EQ(Attempt("Acme", "ana", "wrong"), "User, Password eronate");
  EXPECT_EQ(DmCon.conZud.Settings().Database, Company.Name());
  EXPECT_EQ(DmCon.conZud.Settings().SslMode, wv::TPgSslMode::Prefer);
}

// A failed attempt leaves nothing that blocks a later attempt on the same TLoginSequence.
TEST_F(LoginSequenceTest, WrongThenRightPassword) {
  EXPECT_EQ(Attempt("Acme", "ana", "wrong"), "User, Password eronate");
  EXPECT_EQ(Attempt("Acme", "ana", "secret"), "");
  EXPECT_EQ(DmCon.glUser, "ana");
}

// The cases run in order on one database, so each starts from the previous change. A non-empty
// jas_ip gives "http", while an empty one or no eu row gives "https". After the last case there is
// no eu row, so glJasIP ends up empty.
TEST_F(LoginSequenceTest, JasProtocolFollowsTheCompanyRecord) {
  const std::pair<const char*, const char*> cases[] = {
      {"update eu set jas_ip = 'srv:18080/x'", "http"},
      {"update eu set jas_ip = ''", "https"},
      {"delete from eu", "https"},
  };
  for (const auto& [sql, protocol] : cases) {
    Company.Execute(sql);
    ASSERT_EQ(Attempt("Acme", "ana", "secret"), "") << sql;
    EXPECT_EQ(DmCon.glJasProtocol, protocol) << sql;
  }
  EXPECT_EQ(DmCon.glJasIP, "");
}

// With port 1 the directory connection fails. The connection error's text is passed through in the
// message, and dsZudMobil is not left open.
TEST_F(LoginSequenceTest, UnreachableDirectoryShowsTheConnectionMessage) {
  DmCon.conZudMob.SetPort(1);
  const std::string message = Attempt("Acme", "ana", "secret");
  EXPECT_NE(message.find("connection to server at \"127.0.0.1\", port 1 failed"), std::string::npos)
      << message;
  EXPECT_FALSE(Login.dsZudMobil.Active());
}

TEST_F(LoginSequenceTest,
       ACompanyDatabaseWithoutTheProgramsVersionIsUpgradedOnlyWhenTheUserSaysSo) {
  // Veche's database is of the Erp kind and lacks the program's schema, so the login asks through
  // the QuestionBox hook before upgrading.
  AddCompanyWithoutProgram();
  std::vector<std::string> questions;
  bool answer = false;
  wv::TDialogHooks hooks;
  hooks.QuestionBox = [&](const std::string&, const std::string& question) {
    questions.push_back(question);
    return answer;
  };
  // SetDialogHooks returns the hooks it replaces; they are put back at the end so that later tests
  // see the originals.
  const wv::TDialogHooks previous = wv::SetDialogHooks(hooks);
  const std::string refusal =
      "Baza de date a firmei nu are obiectele wVarnolet instalate, iar programul are nevoie de "
      "versiunea " +
      std::to_string(wv::ProgramSchema().Version()) +
      ". Actualizati-o cu comanda: wvarnolet-db upgrade";
  EXPECT_EQ(Attempt("Veche", "ana", "secret"), refusal);
  EXPECT_EQ(DmCon.glUser, "") << "a refused login sets no login value";
  answer = true;
  EXPECT_EQ(Attempt("Veche", "ana", "secret"), "");
  EXPECT_EQ(DmCon.glUser, "ana");
  // There is one question per attempt that found the schema missing. The third attempt asks
  // nothing because the second one upgraded the database.
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions.back(), refusal + ".\n\nActualizati acum baza de date?");
  EXPECT_EQ(Attempt("Veche", "ana", "secret"), "") << "upgraded once, asked no more";
  EXPECT_EQ(questions.size(), 2u);
  wv::SetDialogHooks(previous);
}

} // namespace
