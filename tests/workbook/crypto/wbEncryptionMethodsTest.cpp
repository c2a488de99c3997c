#include "TestPackageEncryptor.h"
#include "TestZipWriter.h"
#include "wbEncryptedPackage.h"
#include "wbErrors.h"

#include <functional>
#include <gtest/gtest.h>

namespace wv {
namespace {

using Encryptor = std::function<std::string(const std::string&, const std::string&)>;

struct MethodCase {
  const char* Name;
  Encryptor Encrypt;
};

void PrintTo(const MethodCase& c, std::ostream* out) {
  *out << c.Name;
}

Encryptor Agile(const char* hash, int keyBits, std::uint32_t spinCount) {
  return [=](const std::string& package, const std::string& password) {
    return test::EncryptAgile(package, password, {hash, keyBits, spinCount});
  };
}

Encryptor Standard(int keyBits) {
  return [=](const std::string& package, const std::string& password) {
    return test::EncryptStandard(package, password, keyBits);
  };
}

const std::string Password = "Parolă ţ";

class wbEncryptionMethods : public testing::TestWithParam<MethodCase> {};

TEST_P(wbEncryptionMethods, DecryptsToExactlyThePackage) {
  // Several segments with a short last one, exactly one segment, less than one AES block,
  // nothing.
  test::TestZipWriter zip;
  zip.Stored("xl/workbook.xml", std::string(9000, 'w')).Deflated("[Content_Types].xml", "<T/>");
  const std::string packages[] = {zip.Archive(), std::string(4096, 's'), "seventeen bytes..", ""};
  for (const std::string& package : packages) {
    TwbMemoryStream stream(GetParam().Encrypt(package, Password));
    ASSERT_TRUE(IsEncryptedPackage(stream));
    EXPECT_EQ(DecryptPackage(stream, Password)->Bytes(), package) << package.size() << " bytes";
  }
}

TEST_P(wbEncryptionMethods, RefusesAnotherPassword) {
  TwbMemoryStream stream(GetParam().Encrypt("package", Password));
  try {
    DecryptPackage(stream, "Parola t");
    ADD_FAILURE() << "no error";
  } catch (const EwbOLECryptoContainerError& error) {
    EXPECT_EQ(error.Message(), WrongPasswordMessage);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, wbEncryptionMethods,
    testing::Values(MethodCase{"AgileSHA1AES128", Agile("SHA1", 128, 100000)},
                    MethodCase{"AgileSHA256AES192", Agile("SHA256", 192, 1000)},
                    MethodCase{"AgileSHA384AES256", Agile("SHA384", 256, 1000)},
                    MethodCase{"AgileSHA512AES128", Agile("SHA512", 128, 1000)},
                    MethodCase{"StandardAES128", Standard(128)},
                    MethodCase{"StandardAES192", Standard(192)},
                    MethodCase{"StandardAES256", Standard(256)}),
    [](const testing::TestParamInfo<MethodCase>& info) { return info.param.Name; });

} // namespace
} // namespace wv
