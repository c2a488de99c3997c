#pragma once
// Databases of one test: each test creates its own directory and company databases from
// the templates of the test server (scripts/test-databases), so no test sees another
// test's rows. The server is the one named by the WV_PG_ENV state file.

#include "PgConnection.h"

#include <string>

namespace wv::test {

struct TTestServer {
  std::string Host;
  int Port = 0;
  std::string User;
  std::string Password;
  std::string Socket;
  std::string RootCertificate; // the server's own, self-signed: the CA of its certificate
};

// The test server of this run; throws when the tests run without it.
const TTestServer& TestServer();

// Settings reaching `database` on the test server as the program's role.
TPgConnectionSettings TestSettings(const std::string& database,
                                   TPgSslMode sslMode = TPgSslMode::Require);

// Company: the ERP's objects with the program's installed; Erp: the ERP's objects alone, as a
// company's database is before the program is installed in it.
enum class TTestDatabaseKind { Directory, Company, Erp, Empty };

class TTestDatabase {
public:
  explicit TTestDatabase(TTestDatabaseKind kind);
  ~TTestDatabase();
  TTestDatabase(const TTestDatabase&) = delete;
  TTestDatabase& operator=(const TTestDatabase&) = delete;

  const std::string& Name() const { return FName; }
  TPgConnectionSettings Settings() const { return TestSettings(FName); }
  // Runs SQL (several statements allowed) in this database.
  void Execute(const std::string& sql);

private:
  std::string FName;
  TPgConnection FConnection;
};

} // namespace wv::test
