// The JSON of wvarnolet-xlsx cells: sheets in order with their state, every cell present
// (blank ones as ""), texts escaped so that any JSON reader gets them back.

#include "CorpusJson.h"
#include "SettlementJson.h"
#include "XLSXPackage.h"
#include "wvarnoletXlsxCells.h"

#include <gtest/gtest.h>
#include <sstream>

namespace wv::test {
namespace {

TEST(ToolCells, EscapesTextsExactly) {
  const struct {
    std::string_view Text;
    const char* Json;
  } cases[] = {{"plain", "\"plain\""},
               {"a\"b\\c", "\"a\\\"b\\\\c\""},
               {"\t\n\r\b\f", "\"\\t\\n\\r\\b\\f\""},
               {std::string_view("\x01\x1f", 2), "\"\\u0001\\u001f\""},
               {"ș ğ /", "\"ș ğ /\""},
               {"", "\"\""}};
  for (const auto& c : cases) {
    std::string json;
    AppendJsonString(json, c.Text);
    EXPECT_EQ(json, c.Json);
    EXPECT_EQ(ParseJson(json).Text, c.Text);
  }
}

TEST(ToolCells, WritesEverySheetAndCell) {
  TwbWorkbook book;
  Load(book, TXLSXPackage({{"Data &quot;1&quot;",
                            "<sheetData><row r=\"2\"><c r=\"AA2\" s=\"0\"/>"
                            "<c r=\"B2\"><is><t>x\ty</t></is></c></row></sheetData>",
                            "state=\"hidden\""},
                           {"Empty"}})
                 .Styles("<cellXfs><xf/></cellXfs>")
                 .Bytes());
  std::ostringstream out;
  WriteCellsJson(out, book);
  EXPECT_EQ(out.str(),
            "{\"sheets\":[{\"name\":\"Data \\\"1\\\"\",\"visible\":false,\"active\":false,"
            "\"cells\":{\"B2\":\"x\\ty\",\"AA2\":\"\"}},{\"name\":\"Empty\",\"visible\":"
            "true,\"active\":true,\"cells\":{}}]}\n");
}

} // namespace
} // namespace wv::test
