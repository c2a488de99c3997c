// Encrypted workbooks load like any other once a password opens them.

#include "TestPackageEncryptor.h"
#include "XLSXPackage.h"
#include "wbEncryptedPackage.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

TEST(Format, EncryptedWorkbooksOpenWithTheirPasswordsInOrder) {
  const std::string package = TXLSXPackage({{"Plati"}}).Bytes();
  {
    TwbWorkbook book;
    EXPECT_EQ(LoadError(book, EncryptAgile(package, DefaultPassword)), Loaded);
    EXPECT_EQ(book.Sheets(0)->Caption(), "Plati");
  }
  const std::string secret = EncryptAgile(package, "secret");
  TwbWorkbook book;
  EXPECT_EQ(LoadError(book, secret), PasswordRequiredMessage);
  int asked = 0;
  book.SetOnGetPassword([&asked]() -> std::optional<std::string> {
    ++asked;
    return "wrong";
  });
  EXPECT_EQ(LoadError(book, secret), WrongPasswordMessage);
  EXPECT_EQ(asked, 1);
  book.SetPassword("secret");
  EXPECT_EQ(LoadError(book, secret), Loaded);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(book.Sheets(0)->Caption(), "Plati");
}

} // namespace
} // namespace wv::test
