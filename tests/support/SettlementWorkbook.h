#pragma once
// Settlement workbooks written in the test: the fifteen headers in row 1 and data rows of
// inline texts below them.

#include "XLSXPackage.h"

#include <array>
#include <string>
#include <vector>

namespace wv::test {

// The headers of columns A to O as the marketplace writes them in its settlement workbooks,
// written here rather than taken from the program's table, so that a header misspelt there
// fails the tests.
inline constexpr std::array<const char*, 15> TrendyolHeaders{"Transaction No",
                                                             "Transaction Date",
                                                             "Affiliate",
                                                             "Storefront",
                                                             "Seller Name",
                                                             "Payment Date",
                                                             "Order Date",
                                                             "Order Number",
                                                             "Product Barcode",
                                                             "Transaction Type",
                                                             "Product Name / Description",
                                                             "Commission Invoice Serial Number",
                                                             "Currency",
                                                             "Debit",
                                                             "Credit"};

inline char ColumnLetter(std::size_t column) {
  return static_cast<char>('A' + column);
}

inline std::string InlineCell(char column, int row, const std::string& text) {
  return std::string("<c r=\"") + column + std::to_string(row) + "\" t=\"inlineStr\"><is><t>" +
         text + "</t></is></c>";
}

// A worksheet with the settlement headers and the given data rows (15 texts each).
inline std::string SettlementSheet(const std::vector<std::vector<std::string>>& rows,
                                   const std::string& firstHeader = "Transaction No") {
  std::string xml = "<sheetData><row r=\"1\">";
  for (std::size_t c = 0; c < TrendyolHeaders.size(); ++c)
    xml += InlineCell(ColumnLetter(c), 1, c == 0 ? firstHeader : TrendyolHeaders[c]);
  xml += "</row>";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int number = static_cast<int>(r) + 2;
    xml += "<row r=\"" + std::to_string(number) + "\">";
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      xml += InlineCell(ColumnLetter(c), number, rows[r][c]);
    xml += "</row>";
  }
  return xml + "</sheetData>";
}

inline std::vector<std::string> Line(const std::string& number, const std::string& product) {
  return {number,
          "01.10.2025 10:00:00",
          "Trendyol",
          "TR",
          "Demo SRL",
          "03.10.2025",
          "30.09.2025 20:15:00",
          "1000000007",
          "0123456789012",
          "Sale",
          product,
          "DDF2025000120",
          "TRY",
          "0",
          "125,50"};
}

// A whole workbook file of one sheet with those rows.
inline std::string SettlementWorkbook(const std::vector<std::vector<std::string>>& rows,
                                      const std::string& firstHeader = "Transaction No") {
  return TXLSXPackage({{"Sheet1", SettlementSheet(rows, firstHeader)}}).Bytes();
}

} // namespace wv::test
