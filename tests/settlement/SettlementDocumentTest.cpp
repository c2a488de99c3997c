/*
 * Tests turning a workbook into the settlement JSON array. It covers header checks, one object per
 * data row with members in a fixed order, refusals naming a missing row or cell, JSON string
 * escaping, and the file name and extension helpers. TSettlementBook builds an in-memory workbook
 * whose first row holds the expected headers. Its Failure runs WriteSettlementDocument and checks
 * that a refusal writes no text. SettlementDocument returns the whole text at once, and
 * WriteSettlementDocument gives the same text in pieces, with optional progress percents.
 */
#include "SettlementDocument.h"

#include "SettlementJson.h"
#include "SettlementWorkbook.h"
#include "wbWorkbook.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace wv {
namespace {

// A workbook whose active sheet has the settlement headers in row 1.
class TSettlementBook {
public:
  // Row index 0 gets every expected header, so a fresh book is valid even with no data rows.
  TSettlementBook() {
    book.AddSheet("Sheet1");
    sheet = book.ActiveSheetAsTable();
    for (std::size_t c = 0; c < test::TrendyolHeaders.size(); ++c)
      Set(0, static_cast<int>(c), test::TrendyolHeaders[c]);
  }

  void Set(int row, int column, const std::string& text) {
    sheet->Rows().CreateItem(row)->CreateCell(column)->SetAsString(text);
  }

  // A data row whose cells hold the column letter and the row number ("A2", "B2", ...).
  void AddRow(int row) {
    // Fills columns A to O using the 1-based row number: AddRow(1) writes A2 through O2 into row
    // index 1.
    for (int c = 0; c < 15; ++c)
      Set(row, c, std::string(1, static_cast<char>('A' + c)) + std::to_string(row + 1));
  }

  // Returns the refusal message, or "(no failure)" when the document was written.
  std::string Failure(std::string_view path = "x.xlsx") {
    std::string written;
    try {
      WriteSettlementDocument(book, path, [&](std::string_view piece) { written += piece; });
    } catch (const ESettlementImportError& e) {
      EXPECT_EQ(written, "") << "a refused document writes nothing";
      return e.Message();
    }
    return "(no failure)";
  }

  TwbWorkbook book;
  TwbWorksheet* sheet = nullptr;
};

TEST(Settlement, HeadersCompareAfterLoweringAsciiLettersOnly) {
  TSettlementBook b;
  b.Set(0, 0, "TRANSACTION NO");
  b.Set(0, 10, "product name / DESCRIPTION");
  // Headers that differ only in ASCII letter case are accepted, and a book with only a header row
  // gives the empty array "[]".
  EXPECT_EQ(SettlementDocument(b.book, "x.xlsx"), "[]");

  // A trailing space, a missing space around the slash, and an accented letter each fail. Only
  // ASCII letters are lowered before comparing; nothing is trimmed or stripped of accents.
  const struct {
    int Column;
    std::string Header;
    std::string Message;
  } cases[] = {
      {0, "Transaction No ",
       "Err -  Coloana A din fisier trebuie sa se numeasca \"Transaction No\""},
      {10, "Product Name/Description",
       "Err -  Coloana K din fisier trebuie sa se numeasca \"Product Name / Description\""},
      {14, "Crédit", "Err -  Coloana O din fisier trebuie sa se numeasca \"Credit\""},
  };
  for (const auto& c : cases) {
    TSettlementBook fresh;
    fresh.Set(0, c.Column, c.Header);
    EXPECT_EQ(fresh.Failure(), c.Message) << c.Header;
  }
}

TEST(Settlement, OneObjectPerRowWithTheSeventeenMembersInOrder) {
  TSettlementBook b;
  b.AddRow(1);
  b.Set(1, 12, "TRY");
  // Fifteen columns give seventeen members. exchangeRate comes out empty while debit and credit
  // take columns N and O. numeFisier is the last path component, cut at the backslash.
  EXPECT_EQ(SettlementDocument(b.book, "C:\\Plati\\Raport Octombrie.xlsx"),
            "[{\"transactionNo\":\"A2\",\"transactionDate\":\"B2\",\"affiliate\":\"C2\","
            "\"storefront\":\"D2\",\"sellerName\":\"E2\",\"paymentDate\":\"F2\","
            "\"orderDate\":\"G2\",\"orderNumber\":\"H2\",\"productBarcode\":\"I2\","
            "\"transactionType\":\"J2\",\"productNameDescription\":\"K2\","
            "\"commissionInvoiceSerialNumber\":\"L2\",\"currency\":\"TRY\","
            "\"exchangeRate\":\"\",\"debit\":\"N2\",\"credit\":\"O2\","
            "\"numeFisier\":\"Raport Octombrie.xlsx\"}]");

  // Rows at indices 2 to 300 join row 1, giving 300 objects that follow sheet order.
  for (int r = 2; r <= 300; ++r)
    b.AddRow(r);
  // Column index 15 (P) lies past the fifteen columns that are read, so its text must not appear
  // in the output.
  b.Set(5, 15, "a sixteenth column is never read");
  const std::string document = SettlementDocument(b.book, "/home/ana/Plati/R.xlsx");
  std::size_t objects = 0;
  for (std::size_t at = 0; (at = document.find("{\"transactionNo\"", at)) != std::string::npos;
       ++at)
    ++objects;
  EXPECT_EQ(objects, 300u);
  EXPECT_LT(document.find("\"A2\""), document.find("\"A3\""));
  EXPECT_EQ(document.find("sixteenth"), std::string::npos);
  EXPECT_NE(document.find("\"numeFisier\":\"R.xlsx\"}]"), std::string::npos);

  // Written in pieces, the same text, told in growing percents of the rows up to the whole;
  // a row missing after the first piece writes nothing.
  std::vector<std::string> pieces;
  std::vector<int> percents;
  WriteSettlementDocument(
      b.book, "/home/ana/Plati/R.xlsx", [&](std::string_view piece) { pieces.emplace_back(piece); },
      [&](int percent) { percents.push_back(percent); });
  // With 300 rows the progress callback gets exactly 100 notices, sorted, from 1 to 100. The
  // joined pieces must equal the single-call text.
  EXPECT_GT(pieces.size(), 1u);
  EXPECT_EQ(percents.size(), 100u);
  EXPECT_TRUE(std::ranges::is_sorted(percents) && percents.front() == 1 && percents.back() == 100);
  std::string joined;
  for (const std::string& piece : pieces)
    joined += piece;
  EXPECT_EQ(joined, document);
  // Adding row index 302 leaves index 301 empty. That 1-based row 302 is reported missing, and
  // nothing is written.
  b.AddRow(302);
  EXPECT_EQ(b.Failure(), "Err - Randul 302 lipseste din fisier");
}

TEST(Settlement, MissingRowsAndCellsStopTheDocumentNamingThem) {
  TSettlementBook b;
  // Index 49, which is 1-based row 50, is skipped. The refusal names row 50 even though later rows
  // exist.
  for (int r = 1; r <= 50; ++r)
    if (r != 49)
      b.AddRow(r);
  EXPECT_EQ(b.Failure(), "Err - Randul 50 lipseste din fisier");

  b.AddRow(49);
  // Row index 51 (row 52) gets every column except index 11, column L, so the refusal names cell
  // L52.
  for (int c = 0; c < 15; ++c)
    if (c != 11)
      b.Set(51, c, "x");
  EXPECT_EQ(b.Failure(), "Err - Celula L52 lipseste din fisier");

  // A cell stored without a value is present, with the empty text.
  b.sheet->Rows().GetItem(51)->CreateCell(11);
  EXPECT_NE(SettlementDocument(b.book, "x.xlsx").find("\"commissionInvoiceSerialNumber\":\"\""),
            std::string::npos);

  TwbWorkbook empty;
  empty.AddSheet("Sheet1");
  // The inner catch checks the text and rethrows so EXPECT_THROW still sees the type. A sheet
  // without even a header row is refused as row 1 missing.
  EXPECT_THROW(
      try { SettlementDocument(empty, "x.xlsx"); } catch (const ESettlementImportError& e) {
        EXPECT_EQ(e.Message(), "Err - Randul 1 lipseste din fisier");
        throw;
      },
      ESettlementImportError);
}

TEST(SettlementJson, EscapesExactlyWhatJsonNeeds) {
  std::string out;
  AppendJsonString(out, "a\"b\\c/d\b\f\n\r\t\x01\x1f şţăîâ ğüöçİı");
  EXPECT_EQ(out, "\"a\\\"b\\\\c/d\\b\\f\\n\\r\\t\\u0001\\u001f şţăîâ ğüöçİı\"");
}

TEST(SettlementFile, NameAndExtension) {
  // The name is the text after the last backslash, slash or drive colon, spaces kept.
  EXPECT_EQ(SettlementFileName("C:\\Plati\\Raport Octombrie.xlsx"), "Raport Octombrie.xlsx");
  EXPECT_EQ(SettlementFileName("D:Raport.xlsx"), "Raport.xlsx");
  EXPECT_EQ(SettlementFileName("/tmp/a b/R.xlsx"), "R.xlsx");
  // The extension check ignores case but needs .xlsx at the very end of the last component. A
  // trailing space, .xlsm, or .xlsx on a folder name all fail.
  for (const char* accepted : {"Raport.XLSX", "/x/a.b.xlsx", "C:\\x\\R.Xlsx"})
    EXPECT_TRUE(HasWorkbookExtension(accepted)) << accepted;
  for (const char* refused :
       {"Raport.xls", "Raport.xlsm", "Raport.csv", "Raport", "/x.xlsx/Raport", "Raport.xlsx "})
    EXPECT_FALSE(HasWorkbookExtension(refused)) << refused;
}

} // namespace
} // namespace wv
