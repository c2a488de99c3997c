#pragma once
// A directory and a company database of their own for each login test, with the company
// "Acme" (passwords stored as SHA-256 text) and the user ana, whose password is "secret",
// enabled for the application "Wvarnolet".

#include "ApplicationTitle.h"
#include "RememberedLogin.h"
#include "TestDatabase.h"
#include "u_dmCon.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace wv::test {

inline constexpr const char* SecretDigest =
    "2bb80d537b1da3e38bd30361aa855686bde0eacd7162fef6a25fe97bf527a25b";

class LoginFixture : public testing::Test {
protected:
  TTestDatabase Directory{TTestDatabaseKind::Directory};
  TTestDatabase Company{TTestDatabaseKind::Company};
  // The database of the company "Veche", made by AddCompanyWithoutProgram.
  std::optional<TTestDatabase> CompanyWithoutProgram;
  TdmCon DmCon;
  QTemporaryDir Folder;

  void SetUp() override {
    SetApplicationTitle("Wvarnolet");
    AddCompany("Acme", "HashSHA2");
    AddUsers(Company);
    DmCon.conZudMob.SetServer(Directory.Settings().Server);
    DmCon.conZudMob.SetPort(Directory.Settings().Port);
    DmCon.conZudMob.SetDatabase(Directory.Name());
  }

  static void AddUsers(TTestDatabase& company) {
    company.Execute("insert into emitent values ('ana', '" + std::string(SecretDigest) +
                    "', 'PL1');"
                    "insert into aplicatie_mob values ('wvarnolet', true);"
                    "insert into aplicatie_mob_emitent values ('ana', 'wvarnolet', 'admin');"
                    "insert into eu values ('10.0.0.5:8080');");
  }

  void AddCompany(const std::string& name, const std::string& hashType) {
    AddCompany(name, hashType, Company);
  }

  void AddCompany(const std::string& name, const std::string& hashType, TTestDatabase& company) {
    const TPgConnectionSettings target = company.Settings();
    Directory.Execute(
        "insert into m_firma (nume_firma, ip, port, db_name, pw_hash_type) values ('" + name +
        "', '" + target.Server + "', " + std::to_string(target.Port) + ", '" + company.Name() +
        "', " + (hashType.empty() ? std::string("null") : "'" + hashType + "'") + ");");
  }

  // The company "Veche": its database has the ERP's objects and users, and not yet the
  // program's.
  void AddCompanyWithoutProgram() {
    CompanyWithoutProgram.emplace(TTestDatabaseKind::Erp);
    AddUsers(*CompanyWithoutProgram);
    AddCompany("Veche", "HashSHA2", *CompanyWithoutProgram);
  }

  std::string RememberedPath() const { return Folder.filePath("ZudVorun.json").toStdString(); }
};

} // namespace wv::test
