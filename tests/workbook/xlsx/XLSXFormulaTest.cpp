// Formulas read from worksheets: installed through the formula layer once every sheet has
// been read, shared formulas copied from their masters, the failures of both, and their
// numeric results read as plain numbers in the same cell.

#include "FormatSettingsScope.h"
#include "XLSXPackage.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

std::string Sheet(const std::string& rows) {
  return "<sheetData>" + rows + "</sheetData>";
}

TEST(Formulas, CellsShowTheFormulaLayersValueNotTheStoredOne) {
  TwbWorkbook book;
  Load(book,
       TXLSXPackage(
           {{"S", Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f>A1*2</f><v>99</v></c>"
                        "<c r=\"C1\"><f t=\"shared\" ref=\"C1:C3\" si=\"0\">A1+10</f><v>0</v></c>"
                        "<c r=\"D1\"><f>=Other!A1+A2</f></c></row>"
                        "<row r=\"2\"><c r=\"A2\"><v>2</v></c>"
                        "<c r=\"C2\"><f t=\"shared\" si=\"0\"/><v>0</v></c>"
                        "<c r=\"E2\"><f/><v>5</v></c></row>"
                        "<row r=\"3\"><c r=\"A3\"><v>3</v></c>"
                        "<c r=\"C3\"><f t=\"SHARED\" si=\"0\"></f></c></row>")},
            {"Other", Sheet("<row><c><v>40</v></c></row>")}})
           .Bytes());
  const struct {
    const char* Cell;
    const char* Text;
  } cases[] = {{"B1", "2"}, {"C1", "11"}, {"C2", "12"}, {"C3", "13"}, {"D1", "42"}, {"E2", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(CellText(book, 0, c.Cell), c.Text) << c.Cell;
  EXPECT_TRUE(IsFormula(CellAt(book, 0, "C2")));
  EXPECT_EQ(CellAt(book, 0, "C2")->AsFormula()->SourceText(), "=A2+10");
  EXPECT_EQ(CellAt(book, 0, "E2")->DataType(), cdtBlank);
}

TEST(Formulas, FailuresEndTheLoad) {
  const struct {
    const char* Name;
    std::vector<TSheetPart> Sheets;
    const char* Message;
  } cases[] = {
      {"dependent without a master",
       {{"S", Sheet("<row><c><f t=\"shared\" si=\"3\"/></c></row>")}},
       "Item not found"},
      {"master on another sheet",
       {{"S", Sheet("<row><c><f t=\"shared\" si=\"0\">1+1</f></c></row>")},
        {"T", Sheet("<row><c r=\"B1\"><f t=\"shared\" si=\"0\"/></c></row>")}},
       "Item not found"},
      {"text that does not parse",
       {{"S", Sheet("<row><c><f>SUM((1</f></c></row>")}},
       "The \"=SUM((1\" formula is invalid"},
  };
  for (const auto& c : cases) {
    TwbWorkbook book;
    EXPECT_EQ(LoadError(book, TXLSXPackage(c.Sheets).Bytes()), c.Message) << c.Name;
  }
}

// Each format holds the same number twice: in a plain cell (row 1) and as the result of a
// formula (row 2).
TEST(NumberUnderFormat, FormulaResultsReadAsPlainNumbers) {
  const TFormatSettingsScope scope(CommaSettings());
  const struct {
    const char* Code;
    const char* Value;
    const char* Text;
  } cases[] = {{"h:mm", "0.375", "09:00:00"},    {"dd/mm/yyyy", "45000.5", "15.03.2023 12:00:00"},
               {"dd/mm/yyyy", "-1", "-1"},       {"[=1]&quot;Yes&quot;;&quot;No&quot;", "1", "1"},
               {"[h]:mm:ss", "1.5", "36:00:00"}, {"0.00", "0.375", "0,375"}};
  std::string formats = "<numFmts>";
  std::string cellFormats = "<cellXfs><xf numFmtId=\"0\"/>";
  std::string plain = "<row r=\"1\">";
  std::string formulas = "<row r=\"2\">";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string id = std::to_string(164 + i);
    const std::string style = std::to_string(i + 1);
    formats += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" + cases[i].Code + "\"/>";
    cellFormats += "<xf numFmtId=\"" + id + "\"/>";
    plain += "<c s=\"" + style + "\"><v>" + cases[i].Value + "</v></c>";
    formulas += "<c s=\"" + style + "\"><f>" + cases[i].Value + "+0</f><v>0</v></c>";
  }
  TwbWorkbook book;
  Load(book,
       TXLSXPackage({{"S", "<sheetData>" + plain + "</row>" + formulas + "</row></sheetData>"}})
           .Styles(formats + "</numFmts>" + cellFormats + "</cellXfs>")
           .Bytes());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string column(1, static_cast<char>('A' + i));
    EXPECT_EQ(CellText(book, 0, column + "1"), cases[i].Text) << cases[i].Code;
    EXPECT_EQ(CellText(book, 0, column + "2"), cases[i].Text) << cases[i].Code;
    EXPECT_EQ(CellAt(book, 0, column + "1")->AsVariant(),
              CellAt(book, 0, column + "2")->AsVariant())
        << cases[i].Code;
  }
}

} // namespace
} // namespace wv::test
