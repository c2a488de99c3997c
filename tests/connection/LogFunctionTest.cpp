// The settlement log function of the company schema, called as the import calls it: one
// document of lines, all stored or none.
#include "PgError.h"
#include "PgQuery.h"
#include "PgStoredProc.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

// A line as the import writes it, with the members a test changes.
std::string Line(const std::string& no, const std::string& date, const std::string& type = "Sale",
                 const std::string& credit = "125,50", const std::string& paymentDate = "") {
  return "{\"transactionNo\":\"" + no + "\",\"transactionDate\":\"" + date +
         "\",\"affiliate\":\"Trendyol\",\"storefront\":\"TR\",\"sellerName\":\"S\","
         "\"paymentDate\":\"" +
         paymentDate +
         "\",\"orderDate\":\"\",\"orderNumber\":\"O1\",\"productBarcode\":\"0869\","
         "\"transactionType\":\"" +
         type +
         "\",\"productNameDescription\":\"Şal\",\"commissionInvoiceSerialNumber\":\"\","
         "\"currency\":\"TRY\",\"exchangeRate\":\"\",\"debit\":\"\",\"credit\":\"" +
         credit + "\",\"numeFisier\":\"R.xlsx\"}";
}

std::string Document(const std::vector<std::string>& lines) {
  std::string document = "[";
  for (const std::string& line : lines)
    document += (document.size() > 1 ? "," : "") + line;
  return document + "]";
}

class LogFunction : public testing::Test {
protected:
  test::TTestDatabase Company{test::TTestDatabaseKind::Company};
  TPgConnection Connection{Company.Settings()};

  // Calls the function with the lines of `source`; returns its counts ("new stored filled")
  // or its message.
  std::string Store(const std::string& document, const std::string& source) {
    TPgQuery call(Connection, "select concat_ws(' ', linii_noi, linii_existente, linii_completate) "
                              "from o_incasari_trendyol_log_ins(:pdoc, :psursa)");
    call.ParamByName("pdoc").SetAsString(document);
    call.ParamByName("psursa").SetAsString(source);
    try {
      call.Open();
    } catch (const EPgError& e) {
      return e.Message();
    }
    return call.Field(0, 0).AsString();
  }

  // Calls the function as the workbook import does; returns its message, "" when it
  // succeeded.
  std::string Store(const std::string& document) {
    TPgStoredProc call(Connection, "o_incasari_trendyol_log_ins",
                       {{"pjsonincastrendyol", TPgType::Text}});
    try {
      call.ExecProc({{"pJsonIncasTrendyol", document}});
    } catch (const EPgError& e) {
      return e.Message();
    }
    return "";
  }

  // The stored lines as "number date type credit", in key order.
  std::vector<std::string> Stored() {
    TPgQuery query(Connection, "select transaction_no || ' ' || transaction_date || ' ' || "
                               "transaction_type || ' ' || coalesce(credit::text, '-') "
                               "from log_incasari_trendyol order by 1");
    query.Open();
    std::vector<std::string> lines;
    for (int row = 0; row < query.RecordCount(); ++row)
      lines.push_back(query.Field(row, 0).AsString());
    return lines;
  }
};

TEST_F(LogFunction, RepeatedKeys) {
  // Within one document an exact repeat is stored once, whatever way its amounts are written.
  EXPECT_EQ(Store(Document({Line("1", "02.10.2025 14:05"), Line("2", "2025-10-02"),
                            Line("1", "2/10/2025 14:05:00", "Sale", "125.5")})),
            "");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"1 2025-10-02 14:05:00 Sale 125.5000",
                                                "2 2025-10-02 00:00:00 Sale 125.5000"}));
  // A line already stored by an earlier file stays as it is, even when this file says
  // otherwise; the new lines of the file are stored.
  EXPECT_EQ(Store(Document({Line("1", "02.10.2025 14:05", "Return"), Line("3", "03.10.2025")})),
            "");
  EXPECT_EQ(Stored().size(), 3u);
  EXPECT_EQ(Stored().front(), "1 2025-10-02 14:05:00 Sale 125.5000");
  // A stored key sends the call the longer way, which still fails on a bad line and
  // keeps none of the file.
  EXPECT_EQ(Store(Document(
                {Line("1", "02.10.2025 14:05"), Line("8", "08.10.2025"), Line("9", "31.09.2025")})),
            "Randul 4, campul transactionDate: \"31.09.2025\" nu este o data");
  EXPECT_EQ(Stored().size(), 3u);
  // Two different lines with one key in one document: nothing of it is stored, and both
  // sheet rows are named (the first line of the document is row 2).
  EXPECT_EQ(Store(Document({Line("4", "04.10.2025"), Line("5", "05.10.2025"),
                            Line("5", "05.10.2025", "Return"), Line("6", "06.10.2025")})),
            "Randurile 3 si 4 au aceeasi tranzactie (5, aceeasi data), dar difera");
  EXPECT_EQ(Stored().size(), 3u);
  // Same number on another date is another line.
  EXPECT_EQ(Store(Document({Line("7", "07.10.2025"), Line("7", "08.10.2025")})), "");
  EXPECT_EQ(Stored().size(), 5u);
}

// Each message names the sheet row of the line (the header is row 1), the first failing
// line and member, and the call stores nothing.
TEST_F(LogFunction, MessagesNameTheSheetRow) {
  const std::string good = Line("1", "01.10.2025");
  const struct {
    std::string Bad;
    std::string Message;
  } cases[] = {
      {Line(" ", "01.10.2025"), "Randul 3, campul transactionNo: lipseste numarul tranzactiei"},
      {Line("2", ""), "Randul 3, campul transactionDate: lipseste data tranzactiei"},
      {Line("2", "29.02.2025"), "Randul 3, campul transactionDate: \"29.02.2025\" nu este o data"},
      {Line("2", "10/2/2025 2:05 PM"),
       "Randul 3, campul transactionDate: \"10/2/2025 2:05 PM\" nu este o data"},
      {Line("2", "01.10.2025", "Sale", "1.250,00", "31.09.2025"),
       "Randul 3, campul paymentDate: \"31.09.2025\" nu este o data"},
      {Line("2", "01.10.2025", "Sale", "1.250,00"),
       "Randul 3, campul credit: \"1.250,00\" nu este un numar"},
      {"3", "Randul 3: linia trebuie sa fie un obiect JSON"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Store(Document({good, c.Bad, Line("3", "x")})), c.Message) << c.Bad;
  EXPECT_EQ(Store("{}"), "Documentul de incasari trebuie sa fie un tablou JSON");
  EXPECT_TRUE(Stored().empty());
}

TEST_F(LogFunction, DatesAndAmountsAsTheCellsWriteThem) {
  EXPECT_EQ(Store(Document({Line("1", "29.02.2024 23:59:59,5", "Sale", "-1,5e2"),
                            Line("2", " 2024-2-9T7:05 ", "Return", "")})),
            "");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"1 2024-02-29 23:59:59.5 Sale -150.0000",
                                                "2 2024-02-09 07:05:00 Return -"}));
}

// A later import fills in what a stored line has empty, when nothing else differs; a value
// that differs leaves the line as it is.
TEST_F(LogFunction, FillsInMembersTheStoredLineHasEmpty) {
  const std::string later = Line("1", "01.10.2025", "Sale", "125,50", "08.10.2025");
  EXPECT_EQ(
      Store(Document({Line("1", "01.10.2025", "Sale", ""), Line("2", "02.10.2025")}), "fisier"),
      "2 0 0");
  EXPECT_EQ(Store(Document({later, Line("2", "02.10.2025", "Return", "125,50", "08.10.2025"), later,
                            Line("3", "03.10.2025")}),
                  "api"),
            "1 2 1");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"1 2025-10-01 00:00:00 Sale 125.5000",
                                                "2 2025-10-02 00:00:00 Sale 125.5000",
                                                "3 2025-10-03 00:00:00 Sale 125.5000"}));
  TPgQuery paid(Connection, "select string_agg(coalesce(payment_date::text, '-'), ',' order by "
                            "transaction_no) from log_incasari_trendyol");
  paid.Open();
  EXPECT_EQ(paid.Field(0, 0).AsString(), "2025-10-08 00:00:00,-,-");
  // Nothing left to fill: the same lines again store nothing and fill nothing.
  EXPECT_EQ(Store(Document({later}), "fisier"), "0 1 0");
}

// A new line alike to a line of the other source but for its number is refused, naming
// both; within one source such lines are two sales of the same product.
TEST_F(LogFunction, RefusesALineStoredFromTheOtherSourceUnderAnotherNumber) {
  EXPECT_EQ(Store(Document({Line("W1", "01.10.2025 10:00"), Line("W2", "01.10.2025 10:00")})), "");
  const std::string refused =
      "Tranzactia A1 si tranzactia W1 din jurnal, preluata din fisierul Excel, au aceeasi "
      "comanda (O1), acelasi cod de bare (0869), acelasi tip (Sale), aceeasi suma (125,5) si "
      "aceeasi zi (01.10.2025): par aceeasi linie sub doua numere. Nu s-a salvat nimic";
  EXPECT_EQ(
      Store(Document({Line("A0", "30.09.2025 23:00"), Line("A1", "01.10.2025 18:30")}), "api"),
      refused);
  // Another day, amount or type is another line.
  EXPECT_EQ(Store(Document({Line("A0", "30.09.2025 23:00"), Line("A2", "01.10.2025", "Return"),
                            Line("A3", "01.10.2025", "Sale", "99")}),
                  "api"),
            "3 0 0");
  EXPECT_EQ(Store(Document({Line("W3", "01.10.2025", "Sale", "99")})),
            "Tranzactia W3 si tranzactia A3 din jurnal, preluata de la Trendyol (API), au "
            "aceeasi comanda (O1), acelasi cod de bare (0869), acelasi tip (Sale), aceeasi suma "
            "(99) si aceeasi zi (01.10.2025): par aceeasi linie sub doua numere. Nu s-a salvat "
            "nimic");
  EXPECT_EQ(Stored().size(), 5u);
  // A line stored again under its own number is no second line.
  EXPECT_EQ(Store(Document({Line("A3", "01.10.2025", "Sale", "99")})), "");
  EXPECT_EQ(Store("[]", "posta"),
            "Sursa liniilor trebuie sa fie \"fisier\" sau \"api\", nu \"posta\"");
}

TEST_F(LogFunction, ADocumentOfThousandsOfLinesStores) {
  std::vector<std::string> lines;
  for (int i = 0; i < 5000; ++i)
    lines.push_back(Line(std::to_string(700000000000000000LL + i),
                         std::to_string(1 + i % 28) + "." + std::to_string(1 + i % 12) + ".2025 " +
                             std::to_string(i % 24) + ":00"));
  ASSERT_EQ(Store(Document(lines)), "");
  TPgQuery count(Connection, "select count(*) from log_incasari_trendyol");
  count.Open();
  EXPECT_EQ(count.Field(0, 0).AsInteger(), 5000);
}

} // namespace
} // namespace wv
