// Workbooks of the Strict conformance open as their transitional twins do.

#include "FormatSettingsScope.h"
#include "XLSXPackage.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

// Cell formats: 0 general, 1 short date (14).
const char* const DateStyles = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";

// The package a test writes, with every namespace and relationship type in its Strict form
// and the relationships namespace bound to a prefix other than r.
std::string StrictBytes(const TXLSXPackage& package) {
  const std::pair<std::string, std::string> strict[] = {
      {RelNamespace, "http://purl.oclc.org/ooxml/officeDocument/relationships"},
      {MainNamespace, "http://purl.oclc.org/ooxml/spreadsheetml/main"},
      {"xmlns:r=", "xmlns:rel="},
      {" r:id=", " rel:id="}};
  std::vector<std::pair<std::string, std::string>> parts;
  for (auto [name, xml] : package.Parts()) {
    for (const auto& [from, to] : strict)
      for (std::size_t at = xml.find(from); at != std::string::npos;
           at = xml.find(from, at + to.size()))
        xml.replace(at, from.size(), to);
    parts.emplace_back(name, xml);
  }
  return MakeZip(parts);
}

TEST(StrictWorkbook, OpensLikeItsTransitionalTwin) {
  const TFormatSettingsScope scope(CommaSettings());
  const TXLSXPackage package =
      TXLSXPackage({{"Data", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                             "<c r=\"B1\" s=\"1\" t=\"d\"><v>2012-10-13T00:00:00</v></c></row>"
                             "</sheetData>"},
                    {"Hidden", "<sheetData/>", "state=\"hidden\""}})
          .Styles(DateStyles)
          .SharedStrings("<si><t>Comanda</t></si>");
  for (const std::string& bytes : {package.Bytes(), StrictBytes(package)}) {
    TwbWorkbook book;
    Load(book, bytes);
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(CellText(book, 0, "A1"), "Comanda");
    EXPECT_EQ(CellText(book, 0, "B1"), "13.10.2012");
    EXPECT_FALSE(book.Sheets(1)->Visible());
  }
}

} // namespace
} // namespace wv::test
