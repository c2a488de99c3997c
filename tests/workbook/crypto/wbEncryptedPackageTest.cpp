#include "wbEncryptedPackage.h"

#include "TestCompoundFileWriter.h"
#include "wbCompoundFile.h"
#include "wbErrors.h"
#include "wbZIPReader.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace wv {
namespace {

const std::filesystem::path Corpus = WV_CORPUS_DIR;
// Encrypted by spreadsheet programs with the default password: agile with SHA-512, standard.
const char* const AgileDefault = "edr-Test_git_issue289.xlsx";
const char* const StandardDefault = "edr-TestExcel_2040.xlsx";
// Agile, with the password "password".
const char* const AgileOwnPassword = "excelize-encryptAES.xlsx";

std::string ReadCorpus(const char* name) {
  std::ifstream in(Corpus / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_FALSE(bytes.str().empty()) << name;
  return bytes.str();
}

// Every entry of the package extracts and passes its CRC check, and the workbook part is there.
void ExpectWorkbookPackage(std::unique_ptr<TwbMemoryStream> package, const std::string& what) {
  ASSERT_NE(package, nullptr) << what;
  EXPECT_EQ(package->Position(), 0) << what;
  TwbZIPReader reader(std::move(package));
  EXPECT_TRUE(reader.Exists("xl/workbook.xml")) << what;
  for (const TwbZIPFileEntry& entry : reader.Files()) {
    TwbMemoryStream target;
    reader.Extract(entry, target);
    EXPECT_EQ(target.Size(), entry.OriginalSize) << what << ": " << entry.Name;
  }
}

void ExpectFailure(const std::function<void()>& action, const std::string& message,
                   const std::string& what) {
  try {
    action();
    ADD_FAILURE() << what << ": no error";
  } catch (const EwbOLECryptoContainerError& error) {
    EXPECT_NE(error.Message().find(message), std::string::npos) << what << ": " << error.Message();
  }
}

TEST(wbEncryptedPackage, DecryptsTheCorpusWorkbooksWithTheirPasswords) {
  const std::pair<const char*, std::string> cases[] = {
      {AgileDefault, DefaultPassword},
      {StandardDefault, DefaultPassword},
      {AgileOwnPassword, "password"},
  };
  for (const auto& [file, password] : cases) {
    TwbMemoryStream stream(ReadCorpus(file));
    stream.SetPosition(17);
    EXPECT_TRUE(IsEncryptedPackage(stream)) << file;
    ExpectWorkbookPackage(DecryptPackage(stream, password), file);
    EXPECT_EQ(stream.Position(), 17) << file;
  }
}

TEST(wbEncryptedPackage, AWrongPasswordFailsBeforeDecrypting) {
  for (const auto& wrong :
       {std::pair{AgileOwnPassword, DefaultPassword}, std::pair{StandardDefault, "Velvet"}}) {
    TwbMemoryStream stream(ReadCorpus(wrong.first));
    ExpectFailure([&] { DecryptPackage(stream, wrong.second); }, WrongPasswordMessage, wrong.first);
  }
}

struct PasswordOrderCase {
  const char* Name;
  const char* File;
  std::string Password;
  std::optional<std::optional<std::string>> Asked; // absent: no event handler
  const char* Message;                             // nullptr: decrypts
  int ExpectedAsks;
};

void PrintTo(const PasswordOrderCase& c, std::ostream* out) {
  *out << c.Name;
}

class wbPasswordOrder : public testing::TestWithParam<PasswordOrderCase> {};

TEST_P(wbPasswordOrder, TriesThePasswordsInOrder) {
  const PasswordOrderCase& c = GetParam();
  TwbMemoryStream stream(ReadCorpus(c.File));
  int asks = 0;
  TwbPasswordEvent onPassword;
  if (c.Asked)
    onPassword = [&] {
      ++asks;
      return *c.Asked;
    };
  if (c.Message)
    ExpectFailure([&] { DecryptPackageInPasswordOrder(stream, c.Password, onPassword); }, c.Message,
                  c.Name);
  else
    ExpectWorkbookPackage(DecryptPackageInPasswordOrder(stream, c.Password, onPassword), c.Name);
  EXPECT_EQ(asks, c.ExpectedAsks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, wbPasswordOrder,
    testing::Values(PasswordOrderCase{"SpreadsheetPassword", AgileOwnPassword, "password", "unused",
                                      nullptr, 0},
                    PasswordOrderCase{"DefaultAfterAWrongSpreadsheetPassword", AgileDefault,
                                      "wrong", "unused", nullptr, 0},
                    PasswordOrderCase{"AskedPassword", AgileOwnPassword, "", "password", nullptr,
                                      1},
                    PasswordOrderCase{"WrongAskedPassword", AgileOwnPassword, "wrong",
                                      "still wrong", WrongPasswordMessage, 1},
                    PasswordOrderCase{"NoAskedPassword", AgileOwnPassword, "",
                                      std::optional<std::string>(), PasswordRequiredMessage, 1},
                    PasswordOrderCase{"EmptyAskedPassword", AgileOwnPassword, "", "",
                                      PasswordRequiredMessage, 1},
                    PasswordOrderCase{"NoPasswordEvent", AgileOwnPassword, "", std::nullopt,
                                      PasswordRequiredMessage, 0}),
    [](const testing::TestParamInfo<PasswordOrderCase>& info) { return info.param.Name; });

// The two streams of a corpus file, to be changed and packed again.
struct Streams {
  std::string Info;
  std::string Package;
};

Streams ReadStreams(const char* file) {
  const std::string bytes = ReadCorpus(file);
  const TwbCompoundFile container(bytes);
  return {container.ReadStream(*container.FindStream("EncryptionInfo")),
          container.ReadStream(*container.FindStream("EncryptedPackage"))};
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

struct EncryptionDamageCase {
  const char* Name;
  const char* File;
  std::function<void(Streams&)> Damage;
  const char* Message; // nullptr: still decrypts
};

void PrintTo(const EncryptionDamageCase& c, std::ostream* out) {
  *out << c.Name;
}

class wbEncryptionDamage : public testing::TestWithParam<EncryptionDamageCase> {};

TEST_P(wbEncryptionDamage, FailsWithAMessage) {
  const EncryptionDamageCase& c = GetParam();
  Streams streams = ReadStreams(c.File);
  c.Damage(streams);
  TwbMemoryStream stream(test::WriteCompoundFile({{"EncryptedPackage", streams.Package},
                                                  {"EncryptionInfo", streams.Info}})
                             .Bytes);
  if (c.Message)
    ExpectFailure([&] { DecryptPackage(stream, DefaultPassword); }, c.Message, c.Name);
  else
    ExpectWorkbookPackage(DecryptPackage(stream, DefaultPassword), c.Name);
}

void SetPackageSize(Streams& s, std::uint64_t size) {
  for (int i = 0; i < 8; ++i)
    s.Package[i] = static_cast<char>(size >> (8 * i) & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, wbEncryptionDamage,
    testing::Values(
        EncryptionDamageCase{"Repacked", AgileDefault, [](Streams&) {}, nullptr},
        EncryptionDamageCase{"RepackedStandard", StandardDefault, [](Streams&) {}, nullptr},
        EncryptionDamageCase{"PackageCutShort", AgileDefault,
                             [](Streams& s) { s.Package.resize(s.Package.size() / 2); },
                             "The encrypted package is cut short"},
        EncryptionDamageCase{"PackageSizeBeyondItsData", StandardDefault,
                             [](Streams& s) { SetPackageSize(s, std::uint64_t{1} << 62); },
                             "The encrypted package is cut short"},
        EncryptionDamageCase{"NoPackageSize", AgileDefault, [](Streams& s) { s.Package.resize(5); },
                             "The encrypted package is cut short"},
        EncryptionDamageCase{"ExtensibleVersion", AgileDefault,
                             [](Streams& s) { s.Info[0] = 3, s.Info[2] = 3; },
                             "unsupported method (version 3.3)"},
        EncryptionDamageCase{"InformationCutShort", AgileDefault,
                             [](Streams& s) { s.Info.resize(3); },
                             "The encryption information is cut short"},
        EncryptionDamageCase{"AgileXmlBroken", AgileDefault,
                             [](Streams& s) { s.Info.resize(s.Info.size() / 2); },
                             "The encryption information is damaged"},
        EncryptionDamageCase{"AgileOtherCipher", AgileDefault,
                             [](Streams& s) { Replace(s.Info, "\"AES\"", "\"DES\""); },
                             "unsupported method (cipher DES)"},
        EncryptionDamageCase{"AgileOtherHash", AgileDefault,
                             [](Streams& s) { Replace(s.Info, "\"SHA512\"", "\"MD5\""); },
                             "unsupported method (hash MD5)"},
        EncryptionDamageCase{
            "AgileSpinCountBeyondTheLimit", AgileDefault,
            [](Streams& s) { Replace(s.Info, "spinCount=\"100000\"", "spinCount=\"99999999\""); },
            "The encryption information is damaged"},
        EncryptionDamageCase{"AgileSaltNotBase64", AgileDefault,
                             [](Streams& s) { Replace(s.Info, "saltValue=\"", "saltValue=\"*"); },
                             "The encryption information is damaged"},
        EncryptionDamageCase{"AgileVerifierChanged", AgileDefault,
                             [](Streams& s) {
                               const std::string attribute = "encryptedVerifierHashValue=\"";
                               char& first = s.Info[s.Info.find(attribute) + attribute.size()];
                               first = first == 'A' ? 'B' : 'A';
                             },
                             WrongPasswordMessage},
        EncryptionDamageCase{"StandardNotAES", StandardDefault,
                             [](Streams& s) { s.Info[4] = 0x04; }, "unsupported method (not AES)"},
        EncryptionDamageCase{"StandardHeaderBeyondTheStream", StandardDefault,
                             [](Streams& s) { s.Info[11] = 0x7F; },
                             "The encryption information is damaged"}),
    [](const testing::TestParamInfo<EncryptionDamageCase>& info) { return info.param.Name; });

} // namespace
} // namespace wv
