// Plain rows read straight from the XML bytes must give exactly the workbook that reading them
// node by node gives: the same cells (value, type, style, formula), rows, load error and load
// warnings, on the public corpus, the crafted workbooks the fuzz targets start from, and
// worksheets written here where the scanner has to hand a row over in the middle of a sheet.

#include "CorpusFiles.h"
#include "FormatSettingsScope.h"
#include "HostileWorkbooks.h"
#include "XLSXPackage.h"
#include "wbCellFormula.h"
#include "wbXLSXReader.h"
#include "wbXLSXRowScanner.h"
#include "wbXLSXWorksheetReader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

namespace wv::test {
namespace {

namespace fs = std::filesystem;

std::string VariantText(const TwbVariant& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        char number[40];
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return "'" + v + "'";
        } else if constexpr (std::is_same_v<T, double>) {
          std::snprintf(number, sizeof number, "%.17g", v);
          return number;
        } else if constexpr (std::is_same_v<T, TwbCurrency>) {
          return "currency " + std::to_string(v.Scaled);
        } else if constexpr (std::is_same_v<T, TwbDateTimeValue>) {
          std::snprintf(number, sizeof number, "date %.17g", v.Value);
          return number;
        } else {
          return std::to_string(static_cast<long long>(v));
        }
      },
      value);
}

// Everything a load leaves that the worksheet reader decides, as text. Styles are told by the
// order they are first met in, since each load interns its own.
std::string DescribeLoad(const std::string& bytes, bool scanRows) {
  TwbLoadOptions options;
  options.ScanRows = scanRows;
  TwbWorkbook book;
  std::ostringstream out;
  out << "load: " << LoadError(book, bytes, options) << '\n';
  for (const TwbLoadWarning& w : book.LoadWarnings())
    out << "warning: " << w.PartName << " | " << w.Message << " | " << w.LineNumber << ':'
        << w.LinePosition << " | " << w.SheetIndex << ' ' << w.ContentKept << '\n';
  std::map<const void*, std::size_t> styles;
  const auto style = [&](const void* handle) {
    return styles.try_emplace(handle, styles.size()).first->second;
  };
  for (int i = 0; i < book.SheetCount(); ++i) {
    auto* sheet = dynamic_cast<TwbWorksheet*>(book.Sheets(i));
    if (sheet == nullptr)
      continue;
    out << "sheet " << sheet->Caption() << '\n';
    for (auto* row = sheet->Rows().First(); row; row = static_cast<TwbRow*>(row->Next())) {
      out << "row " << row->Index() << " size " << row->Size() << ' ' << row->IsCustomSize()
          << " visible " << row->Visible() << " style " << style(row->Style().Handle()) << '\n';
      for (TwbCell* cell = row->FirstCell(); cell; cell = static_cast<TwbCell*>(cell->Next())) {
        out << "  " << cell->ColumnIndex() << " type " << cell->DataType() << " style "
            << style(cell->StyleHandle()) << " text '" << cell->AsString() << "'";
        if (const TwbCellFormula* formula = cell->AsFormula()) {
          out << " formula " << formula->SourceText() << " = ";
          try {
            out << VariantText(formula->Value());
          } catch (const std::exception& error) {
            out << "raises " << error.what();
          }
        } else {
          out << " value " << VariantText(cell->AsVariant());
        }
        out << '\n';
      }
    }
  }
  return out.str();
}

// Both ways, compared line by line so that a difference shows where it is.
void ExpectSameBothWays(const std::string& bytes) {
  const TFormatSettingsScope scope(CommaSettings());
  const std::string scanned = DescribeLoad(bytes, true);
  const std::string general = DescribeLoad(bytes, false);
  if (scanned == general)
    return;
  std::istringstream a(scanned);
  std::istringstream b(general);
  std::string lineA;
  std::string lineB;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (moreA != moreB || lineA != lineB) {
      ADD_FAILURE() << "line " << line << "\n  scanned: " << lineA << "\n  general: " << lineB;
      return;
    }
  }
}

class CorpusBothWays : public testing::TestWithParam<std::string> {};

TEST_P(CorpusBothWays, GivesTheSameWorkbook) {
  ExpectSameBothWays(ReadFile(fs::path(WV_CORPUS_DIR) / GetParam()));
}

INSTANTIATE_TEST_SUITE_P(RowScan, CorpusBothWays, testing::ValuesIn(CorpusFiles()), CorpusTestName);

class CraftedBothWays : public testing::TestWithParam<std::string> {};

TEST_P(CraftedBothWays, GivesTheSameWorkbook) {
  ExpectSameBothWays(HostileWorkbook(GetParam(), 1));
}

INSTANTIATE_TEST_SUITE_P(RowScan, CraftedBothWays, testing::ValuesIn(HostileWorkbookNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

const char* const Styles = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                           "<xf numFmtId=\"2\"/></cellXfs>";
const char* const Strings = "<si><t>zero</t></si><si><t>one</t></si>";

// Rows the scanner takes whole: every form its shape allows.
const char* const PlainRows =
    "<row r=\"1\" spans=\"1:9\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>1</v></c><c "
    "r=\"B1\" s=\"1\"><v>45658.5</v>"
    "</c><c r=\"C1\" s=\"2\" t=\"n\"><v>-1.25E2</v></c><c r=\"D1\" t=\"b\"><v>1</v></c>"
    "<c r=\"E1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"F1\" t=\"str\"><v>a \"b\" c</v></c>"
    "<c r=\"G1\" t=\"d\"><v>2024-02-29T10:00:00</v></c><c r=\"H1\" t=\"s\"><v>7</v></c>"
    "<c r=\"I1\"/></row>\n"
    "<row r='2' ht=\"30\" customHeight=\"1\" hidden=\"1\" customFormat=\"1\" s=\"2\">\n\t"
    "<c r=\"A2\"><f>SUM(B2:C2)*2</f><v>6</v></c> <c r=\"B2\"><v>1</v></c><c><v>2</v></c>"
    "<c r=\"D2\" t=\"str\"><f t=\"shared\" ref=\"D2:D3\" si=\"0\">A2>1</f><v>x</v></c></row>"
    "<row r=\"3\"><c r=\"D3\" t=\"str\"><f t=\"shared\" si=\"0\"/><v>y</v></c>"
    "<c r=\"E3\"><f t=\"array\" ref=\"E3:E3\">A2</f><v></v></c><c r=\"F3\" t=\"x\"><v>1</v></c>"
    "<c r=\"G3\" t=\"s\"><v>99</v></c></row><row r=\"4\"/><row><c><v/></c></row>";

struct THandOver {
  const char* Name;
  // Rows after the plain ones; the scanner must stop at the first of them.
  std::string Rows;
};

void PrintTo(const THandOver& c, std::ostream* out) {
  *out << c.Name;
}

// Plain rows over several windows of the reader, some ending in a line end, then a row
// whose end tag is wrong.
std::string LongSheetWithBrokenEnd(std::size_t size) {
  std::string rows;
  for (int r = 5; rows.size() < size; ++r) {
    const std::string n = std::to_string(r);
    rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + std::to_string(r % 2) +
            "</v></c><c r=\"B" + n + "\" s=\"1\"><v>" + n + ".5</v></c></row>" +
            (r % 7 == 0 ? "\r\n" : "");
  }
  return rows + "<row r=\"999999\"><c r=\"A999999\"><v>1</v></c></rox>";
}

const char* const RowNamespace = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";

// A workbook of one sheet whose root binds the prefix of the common row attribute.
std::string Package(const std::string& sheetData) {
  return TXLSXPackage()
      .Part("xl/worksheets/sheet1.xml", std::string("<worksheet xmlns=\"") + MainNamespace +
                                            "\" xmlns:x14ac=\"" + RowNamespace + "\"><sheetData>" +
                                            sheetData + "</sheetData></worksheet>")
      .Styles(Styles)
      .SharedStrings(Strings)
      .Bytes();
}

// A scanner over the first sheet of a workbook whose styles and shared strings are read, and
// a reader standing on a sheetData element of its own.
class TScanBench {
public:
  explicit TScanBench(const std::string& sheetData)
      : FPackage(Package({})), FOwner(FBook, FPackage),
        FWorksheet(FOwner, "xl/worksheets/sheet1.xml", ReadFirstSheet(FOwner, FBook)),
        FRows(MakeNodeHandler<TwbXLSXWorksheetRowHandler>(FWorksheet)), FScanner(*FRows),
        FXml(std::string("<sheetData xmlns:x14ac=\"") + RowNamespace + "\">" + sheetData +
             "</sheetData>"),
        FReader(FXml) {
    FReader.Read();
  }
  TwbXLSXReader& Owner() noexcept { return FOwner; }
  TwbXmlReader& Reader() noexcept { return FReader; }
  bool Scan() { return FScanner.Scan(FReader); }

private:
  static TwbWorksheet& ReadFirstSheet(TwbXLSXReader& owner, TwbWorkbook& book) {
    owner.ReadData();
    return *dynamic_cast<TwbWorksheet*>(book.Sheets(0));
  }

  TwbWorkbook FBook;
  TwbMemoryStream FPackage;
  TwbXLSXReader FOwner;
  TwbXLSXWorksheetReader FWorksheet;
  TwbXMLHandlerRef<TwbXLSXWorksheetRowHandler> FRows;
  TwbXLSXRowScanner FScanner;
  TwbMemoryStream FXml;
  TwbXmlReader FReader;
};

class HandOver : public testing::TestWithParam<THandOver> {};

// The node-by-node reading of the rows the scanner hands over, and of those after them,
// ends in the same workbook.
TEST_P(HandOver, GivesTheSameWorkbook) {
  ExpectSameBothWays(Package(std::string(PlainRows) + GetParam().Rows));
}

// The scanner takes the plain rows and stops exactly at the first row it does not take,
// leaving the reader there.
TEST_P(HandOver, StopsAtTheRowItDoesNotTake) {
  const std::string rest = GetParam().Rows + "</sheetData>";
  TScanBench bench(std::string(PlainRows) + GetParam().Rows);
  EXPECT_TRUE(bench.Scan());
  EXPECT_EQ(bench.Reader().Lookahead().substr(0, 40), std::string_view(rest).substr(0, 40));
}

INSTANTIATE_TEST_SUITE_P(
    RowScan, HandOver,
    testing::Values(
        THandOver{"entity in a value",
                  "<row r=\"9\"><c r=\"A9\" t=\"str\"><v>a&amp;b</v></c></row>"},
        THandOver{"character reference in an attribute", "<row r=\"&#57;\"><c><v>1</v></c></row>"},
        THandOver{"inline string", "<row r=\"9\"><c r=\"A9\" t=\"inlineStr\"><is><t>x</t></is></c>"
                                   "<c r=\"B9\"><v>2</v></c></row>"},
        THandOver{"comment between cells",
                  "<row r=\"9\"><c r=\"A9\"><v>1</v></c><!-- c --><c r=\"B9\"><v>2</v></c></row>"},
        THandOver{"blanks around a value", "<row r=\"9\"><c r=\"A9\"><v> 5 </v></c></row>"},
        THandOver{"line feed inside a text",
                  "<row r=\"9\"><c r=\"A9\" t=\"str\"><v>a\nb</v></c></row>"},
        THandOver{"text beyond ASCII",
                  "<row r=\"9\"><c r=\"A9\" t=\"str\"><v>\xC8\x9B</v></c></row>"},
        THandOver{"attribute outside the shape",
                  "<row r=\"9\"><c r=\"A9\" cm=\"1\"><v>1</v></c></row>"},
        THandOver{"prefixed attribute", "<row r=\"9\" x:y=\"1\"><c r=\"A9\"><v>1</v></c></row>"},
        THandOver{"repeated attribute", "<row r=\"9\"><c r=\"A9\" r=\"B9\"><v>1</v></c></row>"},
        THandOver{"row element with another name", "<rows r=\"9\"><c><v>1</v></c></rows>"},
        THandOver{"end tag with a blank", "<row r=\"9\"><c r=\"A9\"><v>1</v></c></row >"
                                          "<row r=\"10\"><c><v>2</v></c></row>"},
        THandOver{"unclosed value then end of file", "<row r=\"9\"><c r=\"A9\"><v>1</c></row>"},
        THandOver{"malformed row after line ends",
                  "\r\n\n<row r=\"9\">\r\n<c r=\"A9\"><v>1</v></c></rows>"},
        THandOver{"wrong end tag", LongSheetWithBrokenEnd(0)}),
    [](const testing::TestParamInfo<THandOver>& info) {
      std::string name = info.param.Name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// Rows the scanner takes but the rules refuse, and sheets longer than the reader's window,
// whose rows cross its end and whose late error has a line and position to match.
class RulesBothWays : public testing::TestWithParam<std::string> {};

TEST_P(RulesBothWays, GivesTheSameWorkbook) {
  ExpectSameBothWays(Package(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    RowScan, RulesBothWays,
    testing::Values(std::string(PlainRows) + "<row r=\"9\"><c r=\"9A\"><v>1</v></c></row>",
                    std::string(PlainRows) + "<row r=\"1048577\"><c><v>1</v></c></row>",
                    std::string(PlainRows) + "<row r=\"9\"><c r=\"XFE9\"><v>1</v></c></row>",
                    std::string(PlainRows) + "<row r=\"9\"><c s=\"3\"><v>1</v></c></row>",
                    std::string(PlainRows) + "<row r=\"9\" customFormat=\"1\" s=\"5\"/>",
                    LongSheetWithBrokenEnd(600 * 1024), LongSheetWithBrokenEnd(3 * 1024 * 1024)));

// The plain rows with a few bytes changed, dropped or repeated: whatever the change makes of
// a row (still plain, handed over, refused by the rules, broken XML), both ways agree.
TEST(RowScan, ChangedBytesGiveTheSameWorkbook) {
  constexpr std::string_view Bytes = "<>&\"'/= \r\n\t0a:;#x\xC8";
  std::mt19937 random(18);
  const std::string plain = PlainRows;
  for (int round = 0; round < 2000; ++round) {
    std::string rows = plain;
    for (int change = 0, changes = 1 + round % 3; change < changes; ++change) {
      const std::size_t at = random() % rows.size();
      switch (random() % 3) {
      case 0:
        rows[at] = Bytes[random() % Bytes.size()];
        break;
      case 1:
        rows.erase(at, 1 + random() % 4);
        break;
      default:
        rows.insert(at, rows.substr(at, 1 + random() % 12));
        break;
      }
    }
    SCOPED_TRACE(rows);
    ExpectSameBothWays(Package(rows));
    if (HasFailure())
      return;
  }
}

// A prefix bound by a row read node by node is out of scope for the rows after it, which
// are left to the reader to refuse.
TEST(RowScan, APrefixBoundByTheRowBeforeIsNotTaken) {
  const std::string bytes =
      TXLSXPackage({{"S", std::string("<sheetData><row r=\"1\" xmlns:x14ac=\"") + RowNamespace +
                              "\"><c><v>1</v></c></row><row r=\"2\" x14ac:dyDescent=\"1\">"
                              "<c><v>2</v></c></row></sheetData>"}})
          .Bytes();
  ExpectSameBothWays(bytes);
  TwbWorkbook book;
  Load(book, bytes);
  ASSERT_EQ(book.LoadWarnings().size(), 1u);
  EXPECT_NE(book.LoadWarnings()[0].Message.find("'x14ac' is an undeclared namespace"),
            std::string::npos);
}

// Where errors are ignored, a cell refused for its reference leaves the stored result of the
// formula before it alone.
TEST(RowScan, ARefusedCellKeepsTheFormulaBeforeIt) {
  TScanBench bench(
      "<row r=\"1\"><c r=\"A1\" t=\"str\"><f>B1</f><v>kept</v></c><c r=\"9A\"/></row>");
  bench.Owner().SetIgnoreMessages(AllMessageTypes);
  EXPECT_TRUE(bench.Scan());
  ASSERT_EQ(bench.Owner().Formulas().size(), 1u);
  EXPECT_EQ(bench.Owner().Formulas()[0].StoredValue, TwbVariant(std::string("kept")));
}

} // namespace
} // namespace wv::test
