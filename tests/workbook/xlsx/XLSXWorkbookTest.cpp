// The package and workbook levels: relationships, content types, the sheet list, the
// active sheet, the date system, and the failures of each.

#include "FormatSettingsScope.h"
#include "TestCompoundFileWriter.h"
#include "XLSXPackage.h"
#include "wbEncryptedPackage.h"
#include "wbXLSXRelationships.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

TEST(Relationships, TargetsBecomePartNames) {
  const struct {
    const char* Root;
    const char* Target;
    const char* Mode;
    const char* Part;
  } cases[] = {
      {"xl/", "worksheets/sheet1.xml", "", "xl/worksheets/sheet1.xml"},
      {"xl/", "/xl/worksheets/sheet1.xml", "", "xl/worksheets/sheet1.xml"},
      {"xl/worksheets/", "../drawings/drawing1.xml", "", "xl/drawings/drawing1.xml"},
      {"xl/", "worksheets\\..\\styles.xml", "", "xl/styles.xml"},
      {"", "a/b/../../c", "", "c"},
      {"", "a/../b", "", "b"},
      {"", "../x.xml", "", "../x.xml"},
      {"", "/../x.xml", "", "../x.xml"},
      {"xl/", "", "", ""},
      {"xl/", "http://host/a/../b", "EXTERNAL", "http://host/b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveRelationshipTarget(c.Root, c.Target, "urn:type", c.Mode), c.Part)
        << c.Root << c.Target;
  EXPECT_EQ(ResolveRelationshipTarget("xl/", "page.htm",
                                      "http://schemas.openxmlformats.org/officeDocument/2006/"
                                      "relationships/hyperlink",
                                      ""),
            "page.htm");
  EXPECT_EQ(RelationshipsPartName(""), "_rels/.rels");
  EXPECT_EQ(RelationshipsPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(RelationshipsPartName("xl/worksheets/sheet1.xml"),
            "xl/worksheets/_rels/sheet1.xml.rels");
}

TEST(Relationships, IdsCompareWithoutCaseAndARepeatedIdOverwrites) {
  TwbXLSXRelationships rels;
  rels.AddOrUpdate("rId1", "a", "T", "");
  rels.AddOrUpdate("RID1", "b", "T2", "");
  rels.AddOrUpdate("rId2", "c", "t", "");
  ASSERT_EQ(rels.Count(), 2);
  EXPECT_EQ(rels.Find("rid1")->Target, "b");
  EXPECT_EQ(rels.FindByType("T")->ID, "rId2");
  EXPECT_EQ(rels.Find("rId"), nullptr);
}

std::string ActiveCaption(const TwbWorkbook& book) {
  return book.ActiveSheet() ? book.ActiveSheet()->Caption() : "<none>";
}

const char* const TabSelected = "<sheetViews><sheetView tabSelected=\"1\"/></sheetViews>"
                                "<sheetData/>";

TEST(Workbook, ActiveSheetRules) {
  const struct {
    const char* Name;
    std::vector<TSheetPart> Sheets;
    const char* Extra;
    const char* Active;
  } cases[] = {
      {"first visible", {{"A", "<sheetData/>", "state=\"hidden\""}, {"B"}, {"C"}}, "", "B"},
      {"last tabSelected", {{"A"}, {"B", TabSelected}, {"C", TabSelected}, {"D"}}, "", "C"},
      {"activeTab wins",
       {{"A"}, {"B", TabSelected}, {"C"}},
       "<bookViews><workbookView activeTab=\"2\"/></bookViews>",
       "C"},
      {"activeTab on a hidden sheet",
       {{"A"}, {"B"}, {"C", "<sheetData/>", "state=\"hidden\""}},
       "<bookViews><workbookView activeTab=\"2\"/></bookViews>",
       "B"},
      {"activeTab beyond the sheets",
       {{"A"}, {"B"}, {"C"}},
       "<bookViews><workbookView activeTab=\"7\"/></bookViews>",
       "C"},
      {"last workbookView wins",
       {{"A"}, {"B"}, {"C"}},
       "<bookViews><workbookView activeTab=\"2\"/><workbookView activeTab=\"0\"/></bookViews>",
       "A"},
      {"chart sheets do not count",
       {{"Chart", "", "", true}, {"A"}, {"B"}},
       "<bookViews><workbookView activeTab=\"1\"/></bookViews>",
       "B"},
      {"HIDDEN in capitals", {{"A", "<sheetData/>", "state=\"HIDDEN\""}, {"B"}}, "", "B"},
      {"veryHidden stays visible", {{"A", "<sheetData/>", "state=\"veryHidden\""}, {"B"}}, "", "A"},
  };
  for (const auto& c : cases) {
    TwbWorkbook book;
    Load(book, TXLSXPackage(c.Sheets).WorkbookExtra(c.Extra).Bytes());
    EXPECT_EQ(ActiveCaption(book), c.Active) << c.Name;
  }
}

TEST(Workbook, ChartSheetsMakeNoSheet) {
  TwbWorkbook book;
  Load(book, TXLSXPackage({{"A"}, {"Chart", "", "", true}, {"B"}}).Bytes());
  ASSERT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(book.Sheets(1)->Caption(), "B");
}

TEST(Workbook, DateSystem) {
  const TFormatSettingsScope scope(CommaSettings());
  const struct {
    const char* WorkbookPr;
    const char* Text;
  } cases[] = {{"", "01.01.2021"},
               {"<workbookPr date1904=\"1\"/>", "02.01.2025"},
               {"<workbookPr date1904=\"true\"/>", "02.01.2025"},
               {"<workbookPr date1904=\"0\"/>", "01.01.2021"},
               {"<workbookPr date1904=\"false\"/>", "01.01.2021"}};
  for (const auto& c : cases) {
    TwbWorkbook book;
    Load(book,
         TXLSXPackage({{"S", "<sheetData><row><c s=\"0\"><v>44197</v></c></row></sheetData>"}})
             .WorkbookExtra(c.WorkbookPr)
             .Styles("<cellXfs><xf numFmtId=\"14\"/></cellXfs>")
             .Bytes());
    EXPECT_EQ(CellText(book, 0, "A1"), c.Text) << c.WorkbookPr;
  }
}

TEST(Workbook, Failures) {
  const std::string sheetFile = "xl/worksheets/sheet1.xml";
  const struct {
    const char* Name;
    TXLSXPackage Package;
    const char* Message;
  } cases[] = {
      {"no officeDocument", TXLSXPackage().Part("_rels/.rels", "<Relationships/>"),
       NoWorkbookInTheArchive},
      {"not a spreadsheet content type",
       TXLSXPackage().Part("[Content_Types].xml",
                           "<Types><Override PartName=\"/xl/workbook.xml\" "
                           "ContentType=\"application/vnd.ms-word.document.main+xml\"/></Types>"),
       NoWorkbookInTheArchive},
      {"no content types part", TXLSXPackage().Without("[Content_Types].xml"),
       "File \"[Content_Types].xml\" cannot be found in the package"},
      {"no Override for the workbook", TXLSXPackage().Part("[Content_Types].xml", "<Types/>"),
       Loaded},
      {"missing worksheet", TXLSXPackage().Without(sheetFile),
       "File \"xl/worksheets/sheet1.xml\" cannot be found in the package"},
      {"missing styles part", TXLSXPackage().Styles("<cellXfs/>").Without("xl/styles.xml"),
       "File \"xl/styles.xml\" cannot be found in the package"},
      {"unknown relationship id",
       TXLSXPackage().Part("xl/workbook.xml",
                           "<workbook xmlns:r=\"http://schemas.openxmlformats.org/"
                           "officeDocument/2006/relationships\"><sheets><sheet name=\"A\" "
                           "r:id=\"rId9\"/></sheets></workbook>"),
       "The \"rId9\" relationship ID is invalid"},
      {"duplicate sheet names", TXLSXPackage({{"Data"}, {"data"}}), "Duplicates not allowed"},
  };
  for (const auto& c : cases) {
    TwbWorkbook book;
    EXPECT_EQ(LoadError(book, c.Package.Bytes()), c.Message) << c.Name;
  }
}

TEST(Workbook, RelationshipIdsFollowTheirNamespaceNotThePrefix) {
  TwbWorkbook book;
  Load(book, TXLSXPackage()
                 .Part("xl/workbook.xml",
                       "<workbook xmlns:ns=\"http://schemas.openxmlformats.org/officeDocument/"
                       "2006/relationships\"><sheets><sheet name=\"Only\" ns:id=\"rIdS1\"/>"
                       "</sheets></workbook>")
                 .Bytes());
  ASSERT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(book.Sheets(0)->Caption(), "Only");
}

TEST(Workbook, UnknownLocalSheetIdIsOnlyAWarning) {
  TwbWorkbook book;
  Load(book, TXLSXPackage()
                 .WorkbookExtra("<definedNames><definedName name=\"x\" localSheetId=\"4\">"
                                "Sheet1!$A$1</definedName></definedNames>")
                 .Bytes());
  EXPECT_EQ(book.SheetCount(), 1);
}

// The container of an encrypted workbook: a compound file with both of its streams.
std::string EncryptedContainer() {
  return WriteCompoundFile({{"EncryptionInfo", std::string(200, 'i')},
                            {"EncryptedPackage", std::string(5000, 'p')}})
      .Bytes;
}

// Content that is no workbook is refused as such before anything is read; a workbook, even one
// that then fails to open, is not.
TEST(Format, RecognisesWorkbooksByContent) {
  const std::string encrypted = EncryptedContainer();
  const struct {
    const char* Name;
    std::string Bytes;
    bool Readable;
  } cases[] = {{"workbook", TXLSXPackage().Bytes(), true},
               {"no workbook part", TXLSXPackage().Part("_rels/.rels", "<a/>").Bytes(), false},
               {"no content types", TXLSXPackage().Without("[Content_Types].xml").Bytes(), true},
               {"not a package", "plain text", false},
               {"empty", "", false},
               {"encrypted", encrypted, true},
               {"compound file only", encrypted.substr(0, 1024), false}};
  for (const auto& c : cases) {
    TwbWorkbook book;
    EXPECT_NE(LoadError(book, c.Bytes).starts_with("Unsupported document format"), c.Readable)
        << c.Name;
  }
}

// A build without decryption still knows an encrypted workbook and says why it does not open.
TEST(Format, EncryptedWorkbooksWithoutDecryptionAreRefused) {
  if (DecryptionAvailable)
    GTEST_SKIP() << "this build decrypts";
  TwbWorkbook book;
  EXPECT_EQ(LoadError(book, EncryptedContainer()), DecryptionUnavailableMessage);
}

} // namespace
} // namespace wv::test
