// A desk that has a CA's certificate where libpq looks for it (root.crt; PGSSLROOTCERT here)
// checks the server's certificate against it: a server that CA did not sign is refused with
// a message that says so, and the server's own CA lets the desk in.

#include "EnvironmentVariable.h"
#include "PgError.h"
#include "TestDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wv::test {
namespace {

class PgSslTest : public testing::Test {
protected:
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("wv-ssl-" + std::to_string(::getpid()));

  void SetUp() override { std::filesystem::create_directories(Folder); }
  void TearDown() override {
    UnsetEnv("PGSSLROOTCERT");
    std::filesystem::remove_all(Folder);
  }

  // The certificate of a CA of its own, which signed nothing the server has.
  std::string OtherCa() {
    const std::string certificate = (Folder / "other-ca.crt").string();
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=alta-autoritate -keyout '" +
        (Folder / "other-ca.key").string() + "' -out '" + certificate + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
      throw std::runtime_error("openssl could not make a CA certificate");
    return certificate;
  }
};

TEST_F(PgSslTest, ADeskWithACaFileRefusesAServerThatCaDidNotSign) {
  SetEnv("PGSSLROOTCERT", OtherCa());
  TPgConnection connection(TestSettings("postgres", TPgSslMode::Require));
  try {
    connection.Execute("select 1");
    FAIL() << "connected to a server the CA did not sign";
  } catch (const EPgConnectionError& error) {
    EXPECT_EQ(error.Message().rfind("Serverul de baze de date nu este cel asteptat: certificatul "
                                    "lui nu este semnat de autoritatea de certificare din "
                                    "root.crt al acestui calculator",
                                    0),
              0u)
        << error.Message();
    EXPECT_NE(error.Message().find("certificate verify failed"), std::string::npos)
        << error.Message();
  }

  SetEnv("PGSSLROOTCERT", TestServer().RootCertificate);
  TPgConnection trusted(TestSettings("postgres", TPgSslMode::Require));
  EXPECT_NO_THROW(trusted.Execute("select 1"));
}

} // namespace
} // namespace wv::test
