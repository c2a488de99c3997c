#include "TestDatabase.h"

#include "Exception.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>

namespace wv::test {
namespace {

TTestServer ReadServer() {
  const char* path = std::getenv("WV_PG_ENV");
  if (path == nullptr)
    throw Exception("WV_PG_ENV is not set: run the database tests through ctest");
  std::ifstream file(path);
  if (!file)
    throw Exception(std::string("cannot read the test server state ") + path);
  std::map<std::string, std::string> values;
  for (std::string line; std::getline(file, line);) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos)
      values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  TTestServer server;
  server.Host = values["WV_PG_HOST"];
  server.Port = std::atoi(values["WV_PG_PORT"].c_str());
  server.User = values["WV_PG_USER"];
  server.Password = values["WV_PG_PASSWORD"];
  server.Socket = values["WV_PG_SOCKET"];
  server.RootCertificate = values["WV_PG_ROOTCERT"];
  return server;
}

std::string UniqueName() {
  static std::atomic<int> counter{0};
  return "wv_t_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

const char* TemplateOf(TTestDatabaseKind kind) {
  switch (kind) {
  case TTestDatabaseKind::Directory:
    return "wv_tpl_directory";
  case TTestDatabaseKind::Company:
    return "wv_tpl_company";
  case TTestDatabaseKind::Erp:
    return "wv_tpl_erp";
  case TTestDatabaseKind::Empty:
    return "template0";
  }
  return "template0";
}

TPgConnection& Maintenance() {
  static TPgConnection connection(TestSettings("postgres"));
  return connection;
}

std::string CreateDatabase(TTestDatabaseKind kind) {
  std::string name = UniqueName();
  Maintenance().ExecuteScript("create database " + name + " template " + TemplateOf(kind));
  return name;
}

} // namespace

const TTestServer& TestServer() {
  static const TTestServer server = ReadServer();
  return server;
}

TPgConnectionSettings TestSettings(const std::string& database, TPgSslMode sslMode) {
  const TTestServer& server = TestServer();
  TPgConnectionSettings settings;
  settings.Server = server.Host;
  settings.Port = server.Port;
  settings.Database = database;
  settings.User = server.User;
  settings.Password = server.Password;
  settings.SslMode = sslMode;
  return settings;
}

TTestDatabase::TTestDatabase(TTestDatabaseKind kind)
    : FName(CreateDatabase(kind)), FConnection(TestSettings(FName)) {}

TTestDatabase::~TTestDatabase() {
  FConnection.Close();
  try {
    Maintenance().ExecuteScript("drop database if exists " + FName + " with (force)");
  } catch (const std::exception&) {
    // A database left behind dies with the test server.
  }
}

void TTestDatabase::Execute(const std::string& sql) {
  FConnection.ExecuteScript(sql);
}

} // namespace wv::test
