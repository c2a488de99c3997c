#include "wbCompoundFile.h"

#include "TestCompoundFileWriter.h"
#include "TestZipWriter.h"
#include "wbEncryptedPackage.h"
#include "wbErrors.h"

#include <functional>
#include <gtest/gtest.h>

namespace wv {
namespace {

using test::EntryRightSibling;
using test::EntrySize;
using test::TestCompoundFile;
using test::WriteCompoundFile;

// A small stream (mini sectors) and a large one (regular sectors), named as in an encrypted
// workbook so the same file serves the detection tests.
const std::string SmallData = std::string(200, 'i') + "end";
const std::string LargeData = std::string(5000, 'p') + "end";

TestCompoundFile EncryptedLayout() {
  return WriteCompoundFile({{"EncryptionInfo", SmallData}, {"EncryptedPackage", LargeData}});
}

std::string ReadNamed(const TwbCompoundFile& file, std::string_view name) {
  const TwbCompoundFileEntry* entry = file.FindStream(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry ? file.ReadStream(*entry) : std::string();
}

TEST(wbCompoundFile, ReadsStreamsFromMiniAndRegularSectors) {
  const TestCompoundFile written = WriteCompoundFile(
      {{"EncryptionInfo", SmallData}, {"EncryptedPackage", LargeData}, {"Empty", ""}});
  const TwbCompoundFile file(written.Bytes);
  EXPECT_EQ(ReadNamed(file, "EncryptionInfo"), SmallData);
  EXPECT_EQ(ReadNamed(file, "encryptedpackage"), LargeData);
  EXPECT_EQ(ReadNamed(file, "EMPTY"), "");
  EXPECT_EQ(file.FindStream("Root Entry"), nullptr); // the root is no stream
  EXPECT_EQ(file.FindStream("EncryptionInf"), nullptr);
}

TEST(wbCompoundFile, ReadsAStreamWhoseAllocationTableContinuesInTheDIFAT) {
  // Past about 7 MB the header's list of allocation table sectors is full.
  std::string large(7'500'000, '\0');
  for (std::size_t i = 0; i < large.size(); i += 4096)
    large[i] = static_cast<char>(i / 4096);
  const TestCompoundFile written =
      WriteCompoundFile({{"EncryptionInfo", SmallData}, {"EncryptedPackage", large}});
  ASSERT_GT(written.Bytes[0x48], 0); // the header's count of DIFAT sectors
  const TwbCompoundFile file(written.Bytes);
  EXPECT_EQ(ReadNamed(file, "EncryptedPackage"), large);
  EXPECT_EQ(ReadNamed(file, "EncryptionInfo"), SmallData);
}

TEST(wbCompoundFile, EncryptedPackageNeedsBothStreamsInACompoundFile) {
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Expected;
  };
  const Case cases[] = {
      {"both streams", EncryptedLayout().Bytes, true},
      {"no package", WriteCompoundFile({{"EncryptionInfo", SmallData}}).Bytes, false},
      {"no information", WriteCompoundFile({{"EncryptedPackage", LargeData}}).Bytes, false},
      {"a ZIP package", test::MakeZip({{"xl/workbook.xml", "<workbook/>"}}), false},
      {"only a signature", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    TwbMemoryStream stream(c.Bytes);
    stream.SetPosition(3);
    EXPECT_EQ(IsEncryptedPackage(stream), c.Expected) << c.Name;
    EXPECT_EQ(stream.Position(), 3) << c.Name;
  }
}

struct DamageCase {
  const char* Name;
  std::function<void(TestCompoundFile&)> Damage;
  const char* Message; // a part of the error's message
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.Name;
}

class wbCompoundFileDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(wbCompoundFileDamage, FailsWithAMessageAndIsNoEncryptedPackage) {
  TestCompoundFile file = EncryptedLayout();
  GetParam().Damage(file);
  try {
    const TwbCompoundFile reader(file.Bytes);
    EXPECT_EQ(reader.FindStream("Missing"), nullptr);
    ReadNamed(reader, "EncryptionInfo");
    ReadNamed(reader, "EncryptedPackage");
    ADD_FAILURE() << "no error";
  } catch (const EwbOLECryptoContainerError& error) {
    EXPECT_NE(error.Message().find(GetParam().Message), std::string::npos) << error.Message();
  }
  TwbMemoryStream stream(file.Bytes);
  IsEncryptedPackage(stream); // answers without raising, whatever the damage
}

std::uint32_t LargeStart(const TestCompoundFile& file) {
  return file.StreamStart[1];
}
std::uint32_t SmallStart(const TestCompoundFile& file) {
  return file.StreamStart[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, wbCompoundFileDamage,
    testing::Values(
        DamageCase{"HeaderCutShort", [](auto& f) { f.Bytes.resize(300); },
                   "the header is cut short"},
        DamageCase{"UnknownVersion", [](auto& f) { f.Set16(0x1A, 5); }, "version 5 is not known"},
        DamageCase{"SectorShiftOutOfRange", [](auto& f) { f.Set16(0x1E, 30); },
                   "the sector shift 30 is out of range"},
        DamageCase{"MiniSectorShiftOutOfRange", [](auto& f) { f.Set16(0x20, 12); },
                   "the mini sector shift 12 is out of range"},
        DamageCase{"MoreFATSectorsThanTheFile", [](auto& f) { f.Set32(0x2C, 0x40000000); },
                   "claims more sectors than the file holds"},
        DamageCase{"FATSectorBeyondTheFile", [](auto& f) { f.Set32(0x4C, 0x00FFFFFF); },
                   "an allocation table sector lies outside the file"},
        DamageCase{"DIFATBeyondTheFile",
                   [](auto& f) {
                     // More FAT sectors than the header lists send the reader to the DIFAT.
                     f.Bytes.resize(f.Bytes.size() + 120 * 512);
                     f.Set32(0x2C, 110);
                     f.Set32(0x44, 0x7FFFFFFF);
                   },
                   "a DIFAT sector lies outside the file"},
        DamageCase{"DirectoryChainLoops",
                   [](auto& f) { f.Set32(f.FATEntryOffset(f.DirectorySector), f.DirectorySector); },
                   "a sector chain loops"},
        DamageCase{"NoRootEntry", [](auto& f) { f.Bytes[f.DirectoryEntryOffset(0) + 66] = 1; },
                   "the directory has no root entry"},
        DamageCase{"StreamChainLoops",
                   [](auto& f) { f.Set32(f.FATEntryOffset(LargeStart(f) + 3), LargeStart(f)); },
                   "a sector chain loops"},
        DamageCase{"StreamChainEndsEarly",
                   [](auto& f) { f.Set32(f.FATEntryOffset(LargeStart(f) + 3), 0xFFFFFFFE); },
                   "a sector chain ends before its stream does"},
        DamageCase{"StreamChainLeavesTheFile",
                   [](auto& f) { f.Set32(f.FATEntryOffset(LargeStart(f)), 0x00FFFFF0); },
                   "a sector chain leads outside the file"},
        DamageCase{"StreamLargerThanTheFile",
                   [](auto& f) { f.Set32(f.DirectoryEntryOffset(2) + EntrySize, 0xFFFFFFF0); },
                   "a stream is larger than the file"},
        DamageCase{"StreamEndsBeyondTheCutFile",
                   [](auto& f) { f.Bytes.resize(f.Bytes.size() - 200); },
                   "a stream ends beyond the file"},
        DamageCase{"MiniChainLoops",
                   [](auto& f) { f.Set32(f.MiniFATEntryOffset(SmallStart(f) + 2), SmallStart(f)); },
                   "a mini sector chain loops"},
        DamageCase{"MiniChainLeavesTheMiniStream",
                   [](auto& f) { f.Set32(f.MiniFATEntryOffset(SmallStart(f)), 100); },
                   "a mini sector chain leads outside the mini stream"},
        DamageCase{"MiniStreamTooSmall",
                   [](auto& f) { f.Set32(f.DirectoryEntryOffset(1) + EntrySize, 4000); },
                   "a stream is larger than the mini stream"},
        DamageCase{"DirectoryTreeLoops",
                   [](auto& f) { f.Set32(f.DirectoryEntryOffset(2) + EntryRightSibling, 1); },
                   "the directory tree loops"},
        DamageCase{"SiblingOutsideTheDirectory",
                   [](auto& f) { f.Set32(f.DirectoryEntryOffset(2) + EntryRightSibling, 4000); },
                   "a directory entry points outside the directory"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.Name; });

} // namespace
} // namespace wv
