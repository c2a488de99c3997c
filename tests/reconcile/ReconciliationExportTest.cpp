#include "Exception.h"
#include "ReconciliationCsv.h"
#include "ReconciliationXlsx.h"
#include "XLSXPackage.h"
#include "wbCell.h"
#include "wbCellStyleHandle.h"
#include "wbNumberFormat.h"
#include "wbStream.h"
#include "wbZIPReader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace wv;

// Splits CSV text into records of fields, as a spreadsheet reads it: quoted fields may hold
// the separator, doubled quotes and line ends. A field written as the formula ="text" gives
// the text (its quotes doubled inside).
std::vector<std::vector<std::string>> ParseCsv(std::string_view text, char separator) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& field = records.back().back();
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        field += text[++i];
      else if (c == '"')
        quoted = false;
      else
        field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      records.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      records.emplace_back(1);
    } else {
      field += c;
    }
  }
  records.pop_back(); // after the last line end
  for (auto& record : records)
    for (std::string& field : record)
      if (field.starts_with("=\"") && field.ends_with("\"")) {
        std::string text;
        for (std::size_t i = 2; i + 1 < field.size(); ++i)
          if (field[i] != '"' || field[++i] == '"')
            text += field[i];
        field = text;
      }
  return records;
}

class ReconciliationExportTest : public testing::Test {
protected:
  const std::vector<std::string> Header{
      "cod",          "motiv",      "transaction_date", "transaction_no", "transaction_type",
      "payment_date", "order_date", "order_number",     "documente",      "nr_linii",
      "suma_linii",   "suma_zud",   "diferenta"};
  std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                 ("wv-reconcile-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TReconciliationReport Report;

  void SetUp() override {
    TFormatSettings settings = RomanianFormatSettings();
    SetFormatSettings(settings);
    std::filesystem::create_directories(Folder);
    Report.Period = {{2025, 10, 1}, {2025, 10, 31}};
    TReconciliationRow order;
    order.Check = "COMANDA";
    order.Reason = "Comanda lipseste; \"urgent\"\nde verificat";
    order.TransactionDateText = "2025-10-01 09:05:07";
    order.TransactionDate = EncodeDate(2025, 10, 1) + EncodeTime(9, 5, 7, 0);
    order.TransactionNo = "700000000000000123";
    order.TransactionType = "Sale";
    order.PaymentDate = EncodeDate(2025, 10, 3);
    order.OrderDate = EncodeDate(2025, 9, 30);
    order.OrderNumber = "0123";
    order.LineCount = 1;
    order.LinesAmount = 1234.5678;
    order.Difference = 1234.5678;
    TReconciliationRow other;
    other.Check = "ALTE";
    other.Reason = "Linii de tip =HYPERLINK(\"http://x\")";
    other.TransactionType = "=HYPERLINK(\"http://x\")";
    other.TransactionNo = "-12";
    other.Documents = "Şal ţesut, Çay";
    other.LineCount = 2;
    other.LinesAmount = -3;
    TReconciliationRow receipt = order;
    receipt.Check = "CHITANTA";
    receipt.Reason = "Incasarea lipseste";
    receipt.TransactionNo = "S7";
    receipt.OrderNumber = "O7";
    receipt.ErpAmount = 35;
    receipt.Difference = -0.5;
    Report.Rows = {order, other, receipt};
    TReconciliationChain& chain = Report.Chains.emplace_back();
    chain.LineCount = 3;
    chain.LinesAmount = 1300;
    chain.ReceiptsAmount = 1200;
    chain.OpenInvoicesAmount = 50;
    chain.PayoutsMissing = "Nu exista ordine de plata.";
  }

  void TearDown() override { std::filesystem::remove_all(Folder); }

  std::string Path(const char* name) const { return (Folder / name).string(); }

  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
};

// What a spreadsheet reads from the file: the header, then the rows given, in that order,
// each text as it was (quotes, separators and line ends inside it too), long digit strings
// and formula-looking texts kept as texts, numbers and dates under the regional settings.
TEST_F(ReconciliationExportTest, CsvIsReadBackAsTheRowsGiven) {
  const std::string path = Path("r.csv");
  const int rows[] = {2, 0, 1};
  WriteReconciliationCsv(path, Report, rows);
  const std::string text = Contents(path);
  ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(text.find("\"=\"\"700000000000000123\"\"\""), std::string::npos);
  const auto records = ParseCsv(std::string_view(text).substr(3), ';');
  const std::vector<std::vector<std::string>> expected{
      Header,
      {"CHITANTA", "Incasarea lipseste", "01.10.2025 09:05:07", "S7", "Sale", "03.10.2025 00:00:00",
       "30.09.2025", "O7", "", "1", "1234,5678", "35,00", "-0,50"},
      {"COMANDA", "Comanda lipseste; \"urgent\"\nde verificat", "01.10.2025 09:05:07",
       "700000000000000123", "Sale", "03.10.2025 00:00:00", "30.09.2025", "0123", "", "1",
       "1234,5678", "", "1234,5678"},
      {"ALTE", "Linii de tip =HYPERLINK(\"http://x\")", "", "-12", "=HYPERLINK(\"http://x\")", "",
       "", "", "Şal ţesut, Çay", "2", "-3,00", "", ""},
  };
  EXPECT_EQ(records, expected);
}

// The exceptions sheet holds the rows given with numbers and dates as values under the
// workbook's formats, a frozen header row and filters over it; the summary sheet has the
// period as dates and a line per check and per chain.
TEST_F(ReconciliationExportTest, XlsxIsReadBackByOurEngine) {
  const std::string path = Path("r.xlsx");
  const int rows[] = {2, 0};
  WriteReconciliationXlsx(path, Report, rows);
  const std::string bytes = Contents(path);
  TwbWorkbook book;
  test::Load(book, bytes);
  ASSERT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(book.Sheets(0)->Caption(), "Sumar");
  EXPECT_EQ(book.Sheets(1)->Caption(), "Exceptii");

  EXPECT_EQ(test::CellText(book, 0, "B2"), "01.10.2025");
  EXPECT_EQ(test::CellText(book, 0, "B3"), "31.10.2025");
  EXPECT_EQ(test::CellText(book, 0, "A5"), "cod");
  EXPECT_EQ(test::CellText(book, 0, "A6"), "COMANDA");
  EXPECT_EQ(test::CellText(book, 0, "C6"), "1");
  EXPECT_EQ(test::CellText(book, 0, "D6"), "1234,5678");
  EXPECT_EQ(test::CellText(book, 0, "A12"), "PLATA");
  EXPECT_EQ(test::CellText(book, 0, "B14"),
            "Linii Sale si Return, cu reducerile comenzilor (credit - debit)");
  EXPECT_EQ(test::CellText(book, 0, "D14"), "1300");
  EXPECT_EQ(test::CellText(book, 0, "E18"), "Nu se pot verifica. Nu exista ordine de plata.");

  const std::vector<std::vector<std::string>> expected{
      Header,
      {"CHITANTA", "Incasarea lipseste", "01.10.2025 09:05:07", "S7", "Sale", "03.10.2025",
       "30.09.2025", "O7", "<none>", "1", "1234,5678", "35", "-0,5"},
      {"COMANDA", "Comanda lipseste; \"urgent\"\nde verificat", "01.10.2025 09:05:07",
       "700000000000000123", "Sale", "03.10.2025", "30.09.2025", "0123", "<none>", "1", "1234,5678",
       "<none>", "1234,5678"},
  };
  for (std::size_t row = 0; row < expected.size(); ++row)
    for (std::size_t column = 0; column < expected[row].size(); ++column) {
      const std::string reference =
          std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
      EXPECT_EQ(test::CellText(book, 1, reference), expected[row][column]) << reference;
    }
  // Values, not texts, under the built-in date formats and the amounts' own format (which a
  // spreadsheet program shows, where our reader's cell text is the value's own).
  const auto format = [&book](const char* reference) {
    const TwbCell* cell = test::CellAt(book, 1, reference);
    EXPECT_NE(cell->DataType(), cdtString) << reference;
    const TwbFormatHandle* handle = cell->StyleHandle()->DataFormat();
    return handle->FormatCodeID() >= 0 && handle->FormatCodeID() < 164
               ? std::to_string(handle->FormatCodeID())
               : handle->FormatCode();
  };
  EXPECT_EQ(format("C2"), "22");
  EXPECT_EQ(format("G2"), "14");
  EXPECT_EQ(format("J2"), "0");
  EXPECT_EQ(format("K2"), "#,##0.00##");
  EXPECT_EQ(format("M2"), "#,##0.00##");
  EXPECT_EQ(test::CellAt(book, 1, "D3")->DataType(), cdtString);

  TwbMemoryStream package(bytes), sheet;
  TwbZIPReader reader(package);
  ASSERT_TRUE(reader.Extract("xl/worksheets/sheet2.xml", sheet));
  const std::string xml(sheet.Bytes());
  EXPECT_NE(
      xml.find(R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"),
      std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<autoFilter ref="A1:M3"/>)"), std::string::npos) << xml;
}

// A file that cannot be written fails naming it, and leaves neither a part of itself nor a
// changed older file behind.
TEST_F(ReconciliationExportTest, FailedWriteLeavesNothingBehind) {
  const int rows[] = {0};
  const std::string missing = Path("nu-exista/r.xlsx");
  try {
    WriteReconciliationXlsx(missing, Report, rows);
    FAIL() << "wrote into a folder that does not exist";
  } catch (const Exception& error) {
    EXPECT_TRUE(error.Message().starts_with("Fisierul \"" + missing + "\" nu poate fi scris: "))
        << error.Message();
  }
  EXPECT_THROW(WriteReconciliationCsv(Path("nu-exista/r.csv"), Report, rows), Exception);

  const std::string existing = Path("r.csv");
  std::ofstream(existing) << "vechi";
  std::filesystem::create_directory(existing + ".partial"); // the new file cannot be made
  EXPECT_THROW(WriteReconciliationCsv(existing, Report, rows), Exception);
  EXPECT_EQ(Contents(existing), "vechi");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1);
}

} // namespace
