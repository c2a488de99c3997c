// Cell values, positions and styles as the worksheet reader gives them, read back as the
// import reads them: as cell texts under a decimal comma and day.month.year dates.

#include "FormatSettingsScope.h"
#include "XLSXPackage.h"
#include "wbXLSXText.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wv::test {
namespace {

struct TValueCase {
  const char* Name;
  const char* Cell; // a c element for A1
  const char* Text;
  TwbCellDataType Type;
  bool System1904 = false;
};

void PrintTo(const TValueCase& c, std::ostream* out) {
  *out << c.Name;
}

class CellValue : public testing::TestWithParam<TValueCase> {};

TEST_P(CellValue, FollowsTheTypeOfItsT) {
  const TFormatSettingsScope scope(CommaSettings());
  TwbWorkbook book;
  Load(book, TXLSXPackage({{"S", std::string("<sheetData><row r=\"1\">") + GetParam().Cell +
                                     "</row></sheetData>"}})
                 .SharedStrings("<si><t>zero</t></si><si><t>one</t></si><si><t>two</t></si>")
                 .Styles("<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                         "<xf numFmtId=\"22\"/><xf numFmtId=\"21\"/></cellXfs>")
                 .WorkbookExtra(GetParam().System1904 ? "<workbookPr date1904=\"1\"/>" : "")
                 .Bytes());
  const TwbCell* cell = CellAt(book, 0, "A1");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->AsString(), GetParam().Text);
  EXPECT_EQ(cell->DataType(), GetParam().Type);
}

INSTANTIATE_TEST_SUITE_P(
    Worksheet, CellValue,
    testing::Values(
        TValueCase{"number", "<c r=\"A1\"><v>12.5</v></c>", "12,5", cdtFloat},
        TValueCase{"decimal comma is text", "<c r=\"A1\"><v>12,5</v></c>", "12,5", cdtString},
        TValueCase{"thousands separator is text", "<c r=\"A1\"><v>1,234</v></c>", "1,234",
                   cdtString},
        TValueCase{"blanks around a number", "<c r=\"A1\"><v>  7 </v></c>", "7", cdtFloat},
        TValueCase{"exponent", "<c r=\"A1\"><v>1E3</v></c>", "1000", cdtFloat},
        TValueCase{"beyond a double is text", "<c r=\"A1\"><v>1e400</v></c>", "1e400", cdtString},
        TValueCase{"text without t", "<c r=\"A1\"><v>abc</v></c>", "abc", cdtString},
        TValueCase{"empty v is empty text", "<c r=\"A1\"><v></v></c>", "", cdtString},
        TValueCase{"n takes numbers only", "<c r=\"A1\" t=\"n\"><v>abc</v></c>", "", cdtBlank},
        TValueCase{"unknown t sets nothing", "<c r=\"A1\" t=\"x\"><v>1</v></c>", "", cdtBlank},
        TValueCase{"str keeps leading zeros", "<c r=\"A1\" t=\"str\"><v>007</v></c>", "007",
                   cdtString},
        TValueCase{"str is trimmed", "<c r=\"A1\" t=\"str\"><v>  x </v></c>", "x", cdtString},
        TValueCase{"preserved blanks stay",
                   "<c r=\"A1\" t=\"str\"><v xml:space=\"preserve\">  x </v></c>", "  x ",
                   cdtString},
        TValueCase{"b 1", "<c r=\"A1\" t=\"b\"><v>1</v></c>", "TRUE", cdtBoolean},
        TValueCase{"b TRUE", "<c r=\"A1\" t=\"B\"><v>TRUE</v></c>", "TRUE", cdtBoolean},
        TValueCase{"b yes", "<c r=\"A1\" t=\"b\"><v>yes</v></c>", "FALSE", cdtBoolean},
        TValueCase{"b empty", "<c r=\"A1\" t=\"b\"><v/></c>", "FALSE", cdtBoolean},
        TValueCase{"e #N/A", "<c r=\"A1\" t=\"e\"><v>#N/A</v></c>", "#N/A", cdtError},
        TValueCase{"e in lower case", "<c r=\"A1\" t=\"e\"><v>#n/a</v></c>", "#N/A", cdtError},
        TValueCase{"e unknown is text", "<c r=\"A1\" t=\"e\"><v>#SPILL!</v></c>", "#SPILL!",
                   cdtString},
        TValueCase{"e empty", "<c r=\"A1\" t=\"e\"><v/></c>", "", cdtError},
        TValueCase{"s index", "<c r=\"A1\" t=\"s\"><v>1</v></c>", "one", cdtString},
        TValueCase{"s beyond the strings", "<c r=\"A1\" t=\"s\"><v>3</v></c>", "", cdtBlank},
        TValueCase{"s not a number", "<c r=\"A1\" t=\"s\"><v>x</v></c>", "", cdtBlank},
        TValueCase{"inline string", "<c r=\"A1\" t=\"inlineStr\"><is><t> a </t></is></c>", " a ",
                   cdtString},
        TValueCase{"inline string then v", "<c r=\"A1\"><is><t>x</t></is><v>5</v></c>", "x",
                   cdtString},
        TValueCase{"inline string inside v", "<c r=\"A1\"><v><is><t>y</t></is></v></c>", "y",
                   cdtString},
        TValueCase{"inline text as stored",
                   "<c r=\"A1\" t=\"inlineStr\"><is><t>x &amp;lt; y_x0021_</t></is></c>",
                   "x &lt; y!", cdtString},
        TValueCase{"style only", "<c r=\"A1\"/>", "", cdtBlank},
        // t="d": an ISO 8601 date, date-time or time; cell formats 1 short date, 2 date and
        // time, 3 time
        TValueCase{"date", "<c r=\"A1\" s=\"1\" t=\"d\"><v>2021-01-01</v></c>", "01.01.2021",
                   cdtFloat},
        TValueCase{"date and time", "<c r=\"A1\" s=\"2\" t=\"d\"><v>2026-11-17T09:37:00</v></c>",
                   "17.11.2026 09:37:00", cdtFloat},
        TValueCase{"fraction and Z",
                   "<c r=\"A1\" s=\"2\" t=\"d\"><v>2026-11-17T09:37:05.5Z</v></c>",
                   "17.11.2026 09:37:05", cdtFloat},
        TValueCase{"time alone", "<c r=\"A1\" s=\"3\" t=\"d\"><v>10:10:10</v></c>", "10:10:10",
                   cdtFloat},
        TValueCase{"time in 1904", "<c r=\"A1\" s=\"3\" t=\"d\"><v>10:10</v></c>", "10:10:00",
                   cdtFloat, true},
        TValueCase{"date in 1904", "<c r=\"A1\" s=\"1\" t=\"d\"><v>2021-01-01</v></c>",
                   "01.01.2021", cdtFloat, true},
        TValueCase{"general format", "<c r=\"A1\" t=\"d\"><v>2021-01-01T12:00</v></c>", "44197,5",
                   cdtFloat},
        TValueCase{"1904 serial", "<c r=\"A1\" t=\"d\"><v>1904-01-02</v></c>", "1", cdtFloat, true},
        TValueCase{"day that does not exist", "<c r=\"A1\" s=\"1\" t=\"d\"><v>2021-02-29</v></c>",
                   "2021-02-29", cdtString},
        TValueCase{"zone offset", "<c r=\"A1\" s=\"2\" t=\"d\"><v>2021-01-01T10:00+02:00</v></c>",
                   "2021-01-01T10:00+02:00", cdtString},
        TValueCase{"hour 24", "<c r=\"A1\" s=\"3\" t=\"d\"><v>24:00</v></c>", "24:00", cdtString},
        TValueCase{"before the date system", "<c r=\"A1\" s=\"1\" t=\"d\"><v>1903-12-31</v></c>",
                   "1903-12-31", cdtString, true},
        TValueCase{"not a date", "<c r=\"A1\" t=\"d\"><v>soon</v></c>", "soon", cdtString},
        TValueCase{"empty", "<c r=\"A1\" t=\"d\"><v/></c>", "", cdtString},
        TValueCase{"prefixed elements",
                   "<x:c r=\"A1\" xmlns:x=\"urn:x\" t=\"s\"><x:v>2</x:v></x:c>", "two",
                   cdtString}));

TEST(InvariantNumber, NeverReadsTheLocale) {
  const struct {
    const char* Text;
    std::optional<double> Value;
  } cases[] = {{"+1.5", 1.5},       {"-.5", -0.5}, {"5.", 5},     {"1e-3", 0.001},
               {"1.2.3", {}},       {".", {}},     {"1e", {}},    {"", {}},
               {" ", {}},           {"0x10", {}},  {"1 000", {}}, {"inf", HUGE_VAL},
               {"-INF", -HUGE_VAL}, {"+nan", {}},  {"1,5", {}},   {"١", {}}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseInvariantNumber(c.Text), c.Value) << c.Text;
  EXPECT_TRUE(std::isnan(*ParseInvariantNumber("NaN")));
}

TEST(CellReference, ColumnsAndLimits) {
  const struct {
    const char* Text;
    int Column; // -1: does not parse
  } cases[] = {{"A1", 0},    {"b7", 1},   {"$AA$10", 26},     {"XFD1", 16383},
               {"XFE1", -1}, {"1A", -1},  {"A", -1},          {"A0", -1},
               {"", -1},     {"A1B", -1}, {"ZZZZZZZZZZ1", -1}};
  for (const auto& c : cases) {
    const auto reference = ParseCellReference(c.Text);
    EXPECT_EQ(reference ? reference->Column : -1, c.Column) << c.Text;
  }
}

TEST(Worksheet, RowsAndCellsWithoutRFollowTheLastOne) {
  TwbWorkbook book;
  Load(book,
       TXLSXPackage({{"S", "<sheetData><row r=\"1\"><c><v>1</v></c></row>"
                           "<row r=\"5\"><c r=\"C5\"><v>2</v></c><c><v>3</v></c><c><v>4</v></c>"
                           "</row><row><c r=\"A99\"><v>5</v></c></row>"
                           "<row r=\"3\"><c r=\"B7\"><v>6</v></c></row>"
                           "<row r=\"x\"><c><v>7</v></c></row></sheetData>"}})
           .Bytes());
  EXPECT_EQ(CellText(book, 0, "A1"), "1");
  EXPECT_EQ(CellText(book, 0, "C5"), "2");
  EXPECT_EQ(CellText(book, 0, "D5"), "3");
  EXPECT_EQ(CellText(book, 0, "E5"), "4");
  EXPECT_EQ(CellText(book, 0, "A6"), "5");
  EXPECT_EQ(CellText(book, 0, "B3"), "6");
  EXPECT_EQ(CellText(book, 0, "A7"), "7");
  EXPECT_EQ(CellText(book, 0, "B7"), "<none>");
}

TEST(Worksheet, ARepeatedCellKeepsWhatNoSetterReplaces) {
  TwbWorkbook book;
  Load(book, TXLSXPackage({{"S", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                 "<row r=\"1\"><c r=\"A1\" t=\"n\"><v>x</v></c>"
                                 "<c r=\"B1\"><v>2</v></c></row></sheetData>"}})
                 .Bytes());
  EXPECT_EQ(CellText(book, 0, "A1"), "1");
  EXPECT_EQ(CellText(book, 0, "B1"), "2");
}

TEST(Worksheet, IndexErrorsEndTheLoad) {
  const struct {
    const char* SheetData;
    const char* Message;
  } cases[] = {
      {"<row><c s=\"1\"/></row>", "The \"1\" style index is invalid"},
      {"<row customFormat=\"1\" s=\"7\"/>", "The \"7\" style index is invalid"},
      {"<row><c r=\"1A\"/></row>", "The \"1A\" column index is invalid"},
      {"<row><c r=\"XFE1\"/></row>", "The \"XFE1\" column index is invalid"},
      {"<row r=\"1048577\"/>", "The \"1048576\" row index is invalid"},
      {"<row r=\"1048576\"/><row/>", "The \"1048576\" row index is invalid"},
      {"<row><c s=\"0\"/><c t=\"s\"><v>4</v></c><c s=\"x\"/></row>", Loaded},
  };
  for (const auto& c : cases) {
    TwbWorkbook book;
    const std::string bytes =
        TXLSXPackage({{"S", std::string("<sheetData>") + c.SheetData + "</sheetData>"}})
            .Styles("<cellXfs><xf/></cellXfs>")
            .Bytes();
    EXPECT_EQ(LoadError(book, bytes), c.Message) << c.SheetData;
  }
}

TEST(Worksheet, MalformedXmlKeepsWhatWasReadAndTheNextSheets) {
  TwbWorkbook book;
  Load(book, TXLSXPackage({{"Broken", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                      "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\"><v>3</"},
                           {"Next", "<sheetData><row><c><v>4</v></c></row></sheetData>"}})
                 .Bytes());
  ASSERT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(CellText(book, 0, "A1"), "1");
  EXPECT_EQ(CellText(book, 0, "A2"), "2");
  EXPECT_EQ(CellText(book, 1, "A1"), "4");
}

const char* const DateStyles =
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
    "<numFmt numFmtId=\"164\" formatCode=\"0.000\"/></numFmts>"
    "<fonts><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<cellStyleXfs><xf numFmtId=\"14\"/><xf numFmtId=\"2\"/></cellStyleXfs>"
    "<cellXfs><xf numFmtId=\"0\"/>"
    "<xf numFmtId=\"14\" applyNumberFormat=\"0\"/>"
    "<xf xfId=\"0\"/>"
    "<xf xfId=\"1\" numFmtId=\"164\" fontId=\"9\"/>"
    "<xf numFmtId=\"300\"/>"
    "<xf xfId=\"x\"/>"
    "<xf numFmtId=\"x\" xfId=\"0\"/></cellXfs>";

TEST(Styles, CellFormatsGiveCellsTheirNumberFormats) {
  const TFormatSettingsScope scope(CommaSettings());
  TwbWorkbook book;
  std::string row = "<row r=\"1\">";
  for (int s = 0; s <= 6; ++s)
    row += "<c s=\"" + std::to_string(s) + "\"><v>44197.5</v></c>";
  row += "<c><v>44197.5</v></c></row>";
  Load(book,
       TXLSXPackage({{"S", "<sheetData>" + row + "</sheetData>"}}).Styles(DateStyles).Bytes());
  const char* const expected[] = {"44197,5",
                                  "01.01.2021 12:00:00", // built-in 14 though not applied
                                  "01.01.2021 12:00:00", // inherited from cellStyleXfs 0
                                  "01.01.2021 12:00:00", // the first numFmt of id 164
                                  "44197,5",             // neither custom nor built in
                                  "44197,5",             // xfId not a number
                                  "44197,5",             // numFmtId not a number gives 0
                                  "44197,5"};            // no s: the default style
  for (int column = 0; column < 8; ++column)
    EXPECT_EQ(CellText(book, 0, std::string(1, static_cast<char>('A' + column)) + "1"),
              expected[column])
        << column;
  EXPECT_EQ(CellAt(book, 0, "D1")->StyleHandle()->Data().Font.Get(),
            book.CellStyles().Fonts().Default());
}

TEST(Styles, AWholeRowColumnRangeSetsTheDefaultStyle) {
  const TFormatSettingsScope scope(CommaSettings());
  TwbWorkbook book;
  Load(book, TXLSXPackage({{"S", "<cols><col min=\"1\" max=\"16384\" style=\"1\"/></cols>"
                                 "<sheetData><row><c><v>44197</v></c></row></sheetData>"},
                           {"T", "<cols><col min=\"2\" max=\"3\" style=\"1\" width=\"20\"/></cols>"
                                 "<sheetData><row><c r=\"B1\"><v>44197</v></c></row></sheetData>"}})
                 .Styles(DateStyles)
                 .Bytes());
  EXPECT_EQ(CellText(book, 0, "A1"), "01.01.2021");
  // The column's own style is not the cell's; the default style is the workbook's.
  EXPECT_EQ(CellText(book, 1, "B1"), "01.01.2021");
  auto& second = dynamic_cast<TwbWorksheet&>(*book.Sheets(1));
  EXPECT_TRUE(second.Columns().GetItem(2)->IsCustomSize());
}

TEST(SharedStrings, RunsPhoneticsBlanksAndEscapes) {
  TwbWorkbook book;
  std::string row = "<row>";
  for (int i = 0; i < 7; ++i)
    row += "<c t=\"s\"><v>" + std::to_string(i) + "</v></c>";
  Load(book,
       TXLSXPackage({{"S", "<sheetData>" + row + "</row></sheetData>"}})
           .Styles("<fonts><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>")
           .SharedStrings("<si><r><rPr><b/><sz val=\"11\"/><rFont val=\"Calibri\"/></rPr><t>Ab</t>"
                          "</r><r><t>c</t></r></si>"
                          "<si><r><rPr><sz val=\"11\"/><rFont val=\"Calibri\"/></rPr><t>Ab</t></r>"
                          "<r><t>c</t></r></si>"
                          "<si><t>x</t><rPh sb=\"0\" eb=\"1\"><t>y</t></rPh><phoneticPr/></si>"
                          "<si><t> a </t></si>"
                          "<si><t>a_x000D_b&amp;amp;c &amp;quot;d&amp;quot;</t></si>"
                          "<si/>"
                          "<si><t>\tlast\n</t></si>")
           .Bytes());
  const char* const expected[] = {"Abc", "Abc",     "x", " a ", "a\rb&amp;c &quot;d&quot;",
                                  "",    "\tlast\n"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(CellText(book, 0, std::string(1, static_cast<char>('A' + i)) + "1"), expected[i]);
  const auto* rich =
      dynamic_cast<const TwbFormattedSharedString*>(CellAt(book, 0, "A1")->AsSharedString());
  ASSERT_NE(rich, nullptr);
  ASSERT_EQ(rich->Runs().size(), 1u);
  EXPECT_EQ(rich->Runs()[0].StartIndex, 1);
  EXPECT_EQ(dynamic_cast<const TwbFormattedSharedString*>(CellAt(book, 0, "B1")->AsSharedString()),
            nullptr);
}

// The root's uniqueCount only sizes the table ahead, whatever it claims; each t of a rich
// text is decoded once, so an escaped escape in one run stays as written after the next run.
TEST(SharedStrings, TheClaimedCountChangesNoText) {
  const std::string sheet = "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                            "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
                            "</row></sheetData>";
  const std::string strings = "<si><t>one</t></si><si><r><t>_x005F_x0041_</t></r><r><t>b_x0042_"
                              "</t></r></si><si><t>one</t></si>";
  for (const char* claim :
       {"", " uniqueCount=\"3\"", " uniqueCount=\"0\"", " uniqueCount=\"-7\"", " uniqueCount=\"1\"",
        " uniqueCount=\"x\"", " uniqueCount=\"9223372036854775807\"",
        " count=\"99999999999\" uniqueCount=\"99999999999999999999\""}) {
    TwbWorkbook book;
    Load(book, TXLSXPackage({{"S", sheet}})
                   .SharedStrings("<si/>")
                   .Part("xl/sharedStrings.xml", "<sst xmlns=\"" + std::string(MainNamespace) +
                                                     "\"" + claim + ">" + strings + "</sst>")
                   .Bytes());
    EXPECT_EQ(CellText(book, 0, "A1"), "one") << claim;
    EXPECT_EQ(CellText(book, 0, "B1"), "_x0041_bB") << claim;
    EXPECT_EQ(CellAt(book, 0, "C1")->AsSharedString(), CellAt(book, 0, "A1")->AsSharedString());
    EXPECT_EQ(book.StringTable().Count(), 2u) << claim;
  }
}

} // namespace
} // namespace wv::test
