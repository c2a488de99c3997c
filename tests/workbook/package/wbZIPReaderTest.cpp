#include "wbZIPReader.h"

#include "TestZipWriter.h"
#include "wbErrors.h"
#include "wbPackage.h"
#include "wbXMLDocumentHandler.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <tuple>

namespace wv {
namespace {

using test::TestZipEntry;
using test::TestZipWriter;

std::string ExtractText(TwbZIPReader& reader, const std::string& name) {
  TwbMemoryStream target;
  EXPECT_TRUE(reader.Extract(name, target)) << name;
  return std::string(target.Bytes());
}

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
         static_cast<unsigned char>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void Write32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Sets the sizes of the first entry in its local header and its central record alike.
void DeclareFirstEntrySizes(std::string& archive, std::uint32_t packed, std::uint32_t original) {
  const std::size_t directory = Read32(archive, archive.size() - 6);
  for (const std::size_t at : {std::size_t{18}, directory + 20})
    Write32(archive, at, packed);
  for (const std::size_t at : {std::size_t{22}, directory + 24})
    Write32(archive, at, original);
}

const std::string Workbook = "<workbook><sheets><sheet name=\"A\"/></sheets></workbook>";
const std::string Styles(3000, 's');

TestZipWriter GoodWriter() {
  TestZipWriter writer;
  writer.Deflated("[Content_Types].xml", "<Types/>")
      .Stored("xl/workbook.xml", Workbook)
      .Deflated("xl/styles.xml", Styles);
  return writer;
}

TEST(wbZIPReader, OpensAndExtractsStoredAndDeflatedEntries) {
  TwbMemoryStream stream(GoodWriter().Archive());
  TwbZIPReader reader(stream);
  ASSERT_EQ(reader.Files().size(), 3u);
  EXPECT_EQ(reader.Files()[1].Name, "xl/workbook.xml");
  EXPECT_EQ(reader.Files()[1].Method, 0);
  EXPECT_EQ(reader.Files()[2].OriginalSize, 3000);
  EXPECT_EQ(ExtractText(reader, "xl/workbook.xml"), Workbook);
  EXPECT_EQ(ExtractText(reader, "xl/styles.xml"), Styles);
  EXPECT_EQ(ExtractText(reader, "[Content_Types].xml"), "<Types/>");

  TwbMemoryStream target;
  EXPECT_FALSE(reader.Extract("xl/missing.xml", target));
  EXPECT_EQ(target.Size(), 0);
}

TEST(wbZIPReader, ExtractionAppendsAtTheTargetPosition) {
  TwbMemoryStream stream(GoodWriter().Archive());
  TwbZIPReader reader(stream);
  TwbMemoryStream target(std::string("head:"));
  target.SetPosition(5);
  ASSERT_TRUE(reader.Extract("xl/styles.xml", target));
  EXPECT_EQ(target.Bytes(), "head:" + Styles);
}

struct LookupCase {
  const char* Stored;
  const char* Requested;
  bool Found;
};

class wbZIPLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(wbZIPLookup, FindsEntryByNormalisedName) {
  const LookupCase& c = GetParam();
  TestZipWriter writer;
  writer.Stored("other.xml", "other").Stored(c.Stored, "wanted");
  TwbMemoryStream stream(writer.Archive());
  TwbZIPReader reader(stream);
  EXPECT_EQ(reader.Exists(c.Requested), c.Found);
  if (c.Found) {
    EXPECT_EQ(ExtractText(reader, c.Requested), "wanted");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, wbZIPLookup,
    testing::Values(LookupCase{"xl/workbook.xml", "xl/workbook.xml", true},
                    LookupCase{"xl\\workbook.xml", "xl/workbook.xml", true},
                    LookupCase{"/xl/workbook.xml", "xl/workbook.xml", true},
                    LookupCase{"xl/workbook.xml", "/xl/workbook.xml", true},
                    LookupCase{"xl/workbook.xml", "XL/Workbook.XML", true},
                    LookupCase{"xl/\xC3\xA9.xml", "xl/\xC3\x89.xml", false},
                    LookupCase{"xl/workbook.xml", "xl\\workbook.xml", false},
                    LookupCase{"xl/workbook.xml", "xl/workbook.xm", false},
                    LookupCase{"xl/styles.xml", "xl/worksheets/../styles.xml", true},
                    LookupCase{"b", "a/../b", true},
                    LookupCase{"xl/styles.xml", "xl/a/b/../../styles.xml", true},
                    LookupCase{"styles.xml", "/../styles.xml", false},
                    LookupCase{"/../styles.xml", "/../styles.xml", true},
                    LookupCase{"../b", "a/../../b", true},
                    LookupCase{"../b", "x/a/../../../b", true},
                    LookupCase{"../b", "a/..//../b", true}, LookupCase{"a/..", "a/..", true},
                    LookupCase{"xl//b", "xl//a/../b", true}, LookupCase{"xl/", "xl/", true}));

TEST(wbZIPReader, DuplicateNamesUseTheFirstEntry) {
  TestZipWriter writer;
  writer.Stored("a.xml", "first").Deflated("A.XML", "second");
  TwbMemoryStream stream(writer.Archive());
  TwbZIPReader reader(stream);
  EXPECT_EQ(ExtractText(reader, "a.xml"), "first");
}

TEST(wbZIPReader, ArchiveCommentIsPassedOver) {
  TwbMemoryStream stream(GoodWriter().Archive(std::string(100, 'c')));
  TwbZIPReader reader(stream);
  EXPECT_EQ(reader.Files().size(), 3u);
  EXPECT_EQ(ExtractText(reader, "xl/styles.xml"), Styles);
}

TEST(wbZIPReader, StubBeforeTheFirstEntryMeansNoEntries) {
  TwbMemoryStream stream("MZ stub " + GoodWriter().Archive());
  TwbZIPReader reader(stream);
  EXPECT_TRUE(reader.Files().empty());
  EXPECT_FALSE(reader.Exists("xl/workbook.xml"));
}

TEST(wbZIPReader, DataDescriptorEntriesTakeCentralSizesAndAreNotChecked) {
  TestZipWriter writer;
  writer.Add({"d.xml", "described", 8, true}).Add({"s.xml", "stored", 0, true});
  std::string archive = writer.Archive();
  ++archive[writer.DataOffset(1)];
  TwbMemoryStream stream(archive);
  TwbZIPReader reader(stream);
  EXPECT_EQ(reader.Files()[0].PackedSize, static_cast<std::int32_t>(writer.PackedSize(0)));
  EXPECT_EQ(reader.Files()[0].CRC32, 0u);
  EXPECT_EQ(ExtractText(reader, "d.xml"), "described");
  EXPECT_EQ(ExtractText(reader, "s.xml"), "ttored");
}

TEST(wbZIPReader, EmptyStoredEntryAndFolderEntry) {
  TestZipWriter writer;
  writer.Add({"xl/", "", 0, false, true}).Stored("empty.xml", "");
  TwbMemoryStream stream(writer.Archive());
  TwbZIPReader reader(stream);
  EXPECT_TRUE(reader.Files()[0].IsDirectory);
  EXPECT_FALSE(reader.Files()[1].IsDirectory);
  EXPECT_EQ(ExtractText(reader, "empty.xml"), "");
}

TEST(wbZIPReader, UnsupportedMethodFailsOnlyWhenRead) {
  TestZipWriter writer;
  writer.Add({"lzma.bin", "data", 14}).Stored("ok.xml", "ok");
  TwbMemoryStream stream(writer.Archive());
  TwbZIPReader reader(stream);
  EXPECT_EQ(ExtractText(reader, "ok.xml"), "ok");
  TwbMemoryStream target;
  try {
    reader.Extract("lzma.bin", target);
    FAIL() << "no exception";
  } catch (const EwbZIPUnsupportedCompressionMethod& error) {
    EXPECT_EQ(error.Message(),
              "Fisierul nu poate fi citit: lzma.bin (metoda de compresie 14 nu este cunoscuta)");
  }
}

// Each flipped byte fails the entry with its name and one of three causes: zlib refuses the
// data (zlib's words follow the cause), it unpacks to more than declared, or to other bytes.
TEST(wbZIPReader, EveryFlippedByteOfDeflatedDataFails) {
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "<row r=\"" + std::to_string(i) + "\"><c t=\"s\"><v>" + std::to_string(i * 7) +
            "</v></c></row>";
  TestZipWriter writer;
  writer.Deflated("xl/worksheets/sheet1.xml", text);
  const std::string good = writer.Archive();
  const std::string lead = "Fisierul este deteriorat: xl/worksheets/sheet1.xml (";
  std::map<std::string, int> causes;
  for (std::size_t i = 0; i < writer.PackedSize(0); ++i) {
    std::string bad = good;
    bad[writer.DataOffset(0) + i] ^= 0x20;
    TwbMemoryStream stream(bad);
    TwbZIPReader reader(stream);
    TwbMemoryStream target;
    try {
      reader.Extract(reader.Files()[0], target);
      ADD_FAILURE() << "flipped byte " << i << " passed";
    } catch (const EwbDamagedPackage& error) {
      const std::string& message = error.Message();
      ASSERT_TRUE(message.starts_with(lead) && message.ends_with(")")) << message;
      const std::string cause = message.substr(lead.size(), message.size() - lead.size() - 1);
      ++causes[cause.substr(0, cause.find(':'))];
    }
  }
  EXPECT_GT(causes["datele comprimate nu pot fi citite"], 0);
  EXPECT_GT(causes["suma de control nu corespunde"], 0);
  causes.erase("datele comprimate nu pot fi citite");
  causes.erase("suma de control nu corespunde");
  causes.erase("datele despachetate depasesc marimea declarata");
  EXPECT_TRUE(causes.empty()) << causes.begin()->first;
}

TEST(wbZIPReader, OutputBeyondTheDeclaredSizeFails) {
  TestZipWriter writer;
  writer.Deflated("big.xml", std::string(100000, 'x'));
  std::string archive = writer.Archive();
  // The entry opens with 1000 bytes declared; the inflated data overruns them.
  DeclareFirstEntrySizes(archive, static_cast<std::uint32_t>(writer.PackedSize(0)), 1000);
  TwbMemoryStream stream(archive);
  TwbZIPReader reader(stream);
  TwbMemoryStream target;
  EXPECT_THROW(reader.Extract("big.xml", target), EwbDamagedPackage);
  EXPECT_LE(target.Size(), 1000);
}

// Output larger than one inflate piece, declared exactly, one byte short and one byte over;
// the extraction also appends after what the target already holds.
TEST(wbZIPReader, DeclaredSizeBoundsTheOutputToTheByte) {
  std::string text;
  for (int i = 0; text.size() < 700000; ++i)
    text +=
        "<c r=\"A" + std::to_string(i) + "\"><v>" + std::to_string(i * 7919 % 1000) + "</v></c>";
  TestZipWriter writer;
  writer.Deflated("sheet.xml", text);
  const std::string archive = writer.Archive();
  for (const auto& [declared, fits] :
       {std::pair{text.size(), true}, std::pair{text.size() + 1, true},
        std::pair{text.size() - 1, false}}) {
    std::string bytes = archive;
    DeclareFirstEntrySizes(bytes, static_cast<std::uint32_t>(writer.PackedSize(0)),
                           static_cast<std::uint32_t>(declared));
    TwbMemoryStream stream(bytes);
    TwbZIPReader reader(stream);
    TwbMemoryStream target(std::string("head"));
    target.SetPosition(4);
    if (fits) {
      ASSERT_TRUE(reader.Extract("sheet.xml", target)) << declared;
      EXPECT_EQ(target.Bytes(), "head" + text) << declared;
      EXPECT_EQ(target.Position(), target.Size());
    } else {
      EXPECT_THROW(reader.Extract("sheet.xml", target), EwbDamagedPackage);
      EXPECT_LE(target.Size(), static_cast<std::int64_t>(4 + declared));
    }
  }
}

// A part read in pieces is checked when its data ends, far past the first window, and read
// to that end even when its XML broke early: damaged package data fails the read either way.
TEST(wbZIPReader, StreamedPartIsCheckedAtItsEnd) {
  std::string rows;
  for (int i = 0; rows.size() < 1500000; ++i)
    rows +=
        "<row r=\"" + std::to_string(i) + "\"><c><v>" + std::to_string(i * 7) + "</v></c></row>";
  enum { Intact, BadCRC, DeclaredShort } damages[] = {Intact, BadCRC, DeclaredShort};
  for (const bool broken : {false, true}) {
    const std::string xml =
        "<sheetData>" + std::string(broken ? "<x></y>" : "") + rows + "</sheetData>";
    for (const auto damage : damages) {
      TestZipWriter writer;
      writer.Deflated("xl/worksheets/sheet1.xml", xml);
      std::string archive = writer.Archive();
      const std::size_t directory = Read32(archive, archive.size() - 6);
      if (damage == BadCRC)
        for (const std::size_t at : {std::size_t{14}, directory + 16})
          Write32(archive, at, Read32(archive, at) ^ 1);
      if (damage == DeclaredShort)
        DeclareFirstEntrySizes(archive, static_cast<std::uint32_t>(writer.PackedSize(0)),
                               static_cast<std::uint32_t>(xml.size() - 1));
      TwbMemoryStream stream(archive);
      TwbPackage package(stream);
      TwbXMLDocumentHandler document(
          package.OpenFile("xl/worksheets/sheet1.xml", [](const std::string&) {}));
      const std::string label = std::to_string(broken) + "/" + std::to_string(damage);
      try {
        document.Run();
        EXPECT_EQ(damage, Intact) << label;
        EXPECT_EQ(document.Break().has_value(), broken) << label;
      } catch (const EwbDamagedPackage& error) {
        EXPECT_NE(damage, Intact) << label;
        EXPECT_EQ(error.Message(),
                  "Fisierul este deteriorat: xl/worksheets/sheet1.xml (" +
                      std::string(damage == BadCRC ? "suma de control nu corespunde"
                                                   : "datele despachetate depasesc marimea "
                                                     "declarata") +
                      ")")
            << label;
      }
    }
  }
}

TEST(wbZIPReader, DeclaredSizeDoesNotDriveTheReservation) {
  TestZipWriter writer;
  writer.Deflated("small.xml", "tiny");
  std::string archive = writer.Archive();
  DeclareFirstEntrySizes(archive, static_cast<std::uint32_t>(writer.PackedSize(0)), 0x7FFFFFFF);
  TwbMemoryStream stream(archive);
  TwbZIPReader reader(stream);
  TwbMemoryStream target;
  ASSERT_TRUE(reader.Extract("small.xml", target));
  EXPECT_EQ(target.Bytes(), "tiny");
  EXPECT_LT(target.Capacity(), 1u << 20);
}

// One damaged archive per case, made by changing one field of a good one; each fails with
// where the damage is and what it is, or is read as a stream without entries.
struct DamageCase {
  const char* Name;
  std::function<void(std::string&, std::size_t directory)> Damage;
  const char* Message; // nullptr: no entries
};

class wbZIPDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(wbZIPDamage, FailsWithItsError) {
  std::string archive = GoodWriter().Archive();
  const std::size_t directory = Read32(archive, archive.size() - 6);
  GetParam().Damage(archive, directory);
  TwbMemoryStream stream(archive);
  if (GetParam().Message == nullptr) {
    EXPECT_TRUE(TwbZIPReader(stream).Files().empty());
    return;
  }
  try {
    TwbZIPReader reader(stream);
    FAIL() << "opened";
  } catch (const EwbDamagedPackage& error) {
    EXPECT_EQ(error.Message(), std::string("Fisierul este deteriorat: ") + GetParam().Message);
  }
}

constexpr const char* CutShort =
    "cuprinsul arhivei (fisierul se termina inainte de sfarsitul arhivei)";
constexpr const char* DirectoryPastEnd =
    "cuprinsul arhivei (cuprinsul depaseste sfarsitul fisierului)";

INSTANTIATE_TEST_SUITE_P(
    Archive, wbZIPDamage,
    testing::Values(
        DamageCase{"Shorter46", [](std::string& a, std::size_t) { a.resize(45); },
                   "prima parte a arhivei (fisierul se termina inainte de sfarsitul arhivei)"},
        DamageCase{"ShorterThanASignature", [](std::string& a, std::size_t) { a.resize(3); },
                   nullptr},
        DamageCase{"FirstSignature", [](std::string& a, std::size_t) { ++a[2]; }, nullptr},
        DamageCase{"EndSignature", [](std::string& a, std::size_t) { ++a[a.size() - 22]; },
                   CutShort},
        DamageCase{"CentralSignature", [](std::string& a, std::size_t d) { ++a[d + 46 + 19 + 1]; },
                   "cuprinsul arhivei (o inregistrare a cuprinsului nu este valida)"},
        DamageCase{"EntryCountTooHigh", [](std::string& a, std::size_t) { ++a[a.size() - 12]; },
                   DirectoryPastEnd},
        DamageCase{"DirectoryOffsetPastEnd",
                   [](std::string& a, std::size_t) { a[a.size() - 3] = 0x70; }, DirectoryPastEnd},
        DamageCase{"DirectoryOffsetNegative",
                   [](std::string& a, std::size_t) { a[a.size() - 3] = char(0x80); },
                   DirectoryPastEnd},
        DamageCase{"LocalOffsetPastEnd", [](std::string& a, std::size_t d) { a[d + 44] = 0x70; },
                   "[Content_Types].xml (antetul intrarii depaseste sfarsitul fisierului)"},
        DamageCase{"LocalSignatureOfSecondEntry",
                   [](std::string& a, std::size_t d) { ++a[Read32(a, d + 46 + 19 + 42)]; },
                   "xl/workbook.xml (antetul intrarii nu corespunde cuprinsului)"},
        DamageCase{"LocalPackedSize", [](std::string& a, std::size_t) { ++a[18]; },
                   "[Content_Types].xml (antetul intrarii nu corespunde cuprinsului)"},
        DamageCase{"CentralOriginalSize", [](std::string& a, std::size_t d) { ++a[d + 24]; },
                   "[Content_Types].xml (antetul intrarii nu corespunde cuprinsului)"},
        DamageCase{"NameRunsPastEnd", [](std::string& a, std::size_t) { a[27] = 0x7F; },
                   "[Content_Types].xml (antetul intrarii depaseste sfarsitul fisierului)"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

// An archive that ends early has no directory: the message names the entry in whose data it
// ends (or the header after the last whole one), found by walking the local headers, also
// past entries whose sizes follow their data.
TEST(wbZIPReader, AnArchiveCutShortNamesTheEntryItEndsIn) {
  for (const bool descriptors : {false, true}) {
    TestZipWriter writer;
    writer.Add({"[Content_Types].xml", "<Types/>", 8, descriptors})
        .Add({"xl/workbook.xml", Workbook, 0, descriptors})
        .Add({"xl/styles.xml", Styles, 8, descriptors});
    const std::string archive = writer.Archive();
    const std::size_t stylesData = writer.DataOffset(2);
    const std::size_t directory = Read32(archive, archive.size() - 6);
    for (const auto& [length, part] :
         {std::pair{writer.DataOffset(1) + 3, "xl/workbook.xml"},
          std::pair{stylesData + writer.PackedSize(2) / 2, "xl/styles.xml"},
          std::pair{stylesData - 20, "partea de dupa xl/workbook.xml"},
          std::pair{directory + 10, "cuprinsul arhivei"}}) {
      TwbMemoryStream stream(archive.substr(0, length));
      try {
        TwbZIPReader reader(stream);
        ADD_FAILURE() << "opened at " << length;
      } catch (const EwbDamagedPackage& error) {
        EXPECT_EQ(error.Message(), std::string("Fisierul este deteriorat: ") + part +
                                       " (fisierul se termina inainte de sfarsitul arhivei)")
            << descriptors << " " << length;
      }
    }
  }
}

// Sizes that the archive cannot hold are refused when it opens, before anything is reserved
// for them: data past the archive's end, and negative sizes.
TEST(wbZIPReader, PackedDataMustLieInsideTheArchive) {
  TestZipWriter writer;
  writer.Stored("a.xml", std::string(500, 'a'));
  const std::string good = writer.Archive();
  const auto inside = static_cast<std::uint32_t>(good.size() - writer.DataOffset(0));
  for (const auto& [packed, original, opens] :
       {std::tuple{500u, 500u, true}, std::tuple{inside, 500u, true},
        std::tuple{inside + 1, 500u, false}, std::tuple{1u << 20, 1u << 20, false},
        std::tuple{0x80000000u, 500u, false}, std::tuple{500u, 0xFFFFFFFFu, false}}) {
    std::string archive = good;
    DeclareFirstEntrySizes(archive, packed, original);
    TwbMemoryStream stream(archive);
    if (opens)
      EXPECT_NO_THROW(TwbZIPReader{stream}) << packed;
    else
      EXPECT_THROW(TwbZIPReader{stream}, EwbDamagedPackage) << packed << " " << original;
  }
}

TEST(wbPackage, ReadsPartsAndReportsMissingOnes) {
  TwbMemoryStream archive(GoodWriter().Archive());
  TwbPackage package(archive);
  EXPECT_TRUE(package.FileExists("./xl/styles.xml"));
  EXPECT_TRUE(package.FileExists("xl/worksheets/../styles.xml"));
  EXPECT_FALSE(package.FileExists("xl/sharedStrings.xml"));

  std::vector<std::string> reports;
  const auto report = [&](const std::string& message) { reports.push_back(message); };
  const auto styles = package.ReadFile("./xl/styles.xml", report);
  EXPECT_EQ(styles->Position(), 0);
  EXPECT_EQ(styles->Bytes(), Styles);
  const auto missing = package.ReadFile("./xl/none.xml", report);
  EXPECT_EQ(missing->Size(), 0);
  EXPECT_EQ(reports,
            std::vector<std::string>{"File \"./xl/none.xml\" cannot be found in the package"});

  const auto raising = [](const std::string& message) { throw EwbException(message); };
  EXPECT_THROW(package.ReadFile("xl/none.xml", raising), EwbException);
}

void ExtractAll(TwbMemoryStream& stream) {
  TwbZIPReader reader(stream);
  for (const TwbZIPFileEntry& entry : reader.Files()) {
    TwbMemoryStream target;
    reader.Extract(entry, target);
    EXPECT_EQ(target.Size(), entry.OriginalSize) << entry.Name;
  }
}

TEST(wbZIPReader, ExtractsEveryEntryOfTheCorpus) {
  int archives = 0;
  for (const auto& file : std::filesystem::directory_iterator(WV_CORPUS_DIR)) {
    if (file.path().extension() != ".xlsx")
      continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    TwbMemoryStream stream(bytes.str());
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
    // The truncated one has lost the end of an entry; an empty archive, only its 22-byte
    // end record, has no entries.
    if (name == "poi-clusterfuzz-truncated-5636439151607808.xlsx") {
      EXPECT_THROW(ExtractAll(stream), EwbDamagedPackage);
    } else {
      EXPECT_NO_THROW(ExtractAll(stream));
      ++archives;
    }
  }
  EXPECT_GT(archives, 50);
}

} // namespace
} // namespace wv
