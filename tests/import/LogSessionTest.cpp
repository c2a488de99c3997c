/*
 * Tests a log session that reads transaction log rows from a company database, passes each query
 * result to a callback that fills Rows, and reports every stale state it shows through a second
 * callback. The fixture wires the session to both callbacks. Its Read sets the start date and then
 * reads, so each test first seeds documents and lines with AddDoc and AddLine. The tests cover how
 * lines join their documents, the start-date filter and row order, refusing commands before a
 * first read, a failed read, and how the table model formats columns.
 */
#include "LogSession.h"

#include "Exception.h"
#include "ImportFixture.h"
#include "LogTableModel.h"
#include "PgError.h"

#include <QAbstractItemModelTester>
#include <vector>

namespace {

using wv::test::ImportFixture;

class LogSessionTest : public ImportFixture {
protected:
  wv::TLogRows Rows;
  std::vector<bool> StaleShown;
  // The callbacks capture this and run only inside session calls. The first replaces Rows with
  // each successful read; the second appends each stale state shown.
  wv::TLogSession Session{DmCon.conZud,
                          {[this](const wv::TPgQuery& query) { Rows = wv::TLogRows::Read(query); },
                           [this](bool stale) { StaleShown.push_back(stale); }}};

  // Returns a reference to the shared Rows, so a later Read overwrites what an earlier call
  // returned.
  const wv::TLogRows& Read(int year, int month, int day) {
    Session.SetDataIncep({year, month, day});
    Session.Read();
    return Rows;
  }

  // The message a command gets before the first read, or "" when it may go on.
  std::string Refusal() const {
    try {
      Session.RequireRead();
      return "";
    } catch (const wv::Exception& e) {
      return e.what();
    }
  }

  // After recording a failure it still returns 0, so the test keeps running with an index.
  static int RowOf(const wv::TLogRows& rows, const QString& no) {
    for (int row = 0; row < rows.Count(); ++row)
      if (rows.Text(row, wv::lfTransactionNo) == no)
        return row;
    ADD_FAILURE() << "no line " << no.toStdString();
    return 0;
  }
};

// What each line finds of its order, invoice, receipt, allocation and rest.
TEST_F(LogSessionTest, JoinsFindTheDocumentsOfEachLine) {
  AddDoc("2025-09-20", "Cmd_C", "O1");
  // Invoices of the order O1: for a sale the latest date wins, then the greater type, then
  // the greater number; a return takes the negative one.
  AddDoc("2025-09-23", "FactCI", "F99", "100", "2025-09-20");
  AddDoc("2025-09-24", "FactCE", "F50", "100", "2025-09-20");
  // The three invoices dated 2025-09-24 tie on date. FactCI beats FactCE, then F20 beats F10, so
  // sale lines expect F20. F99 loses on its earlier date.
  AddDoc("2025-09-24", "FactCI", "F10", "100", "2025-09-20");
  AddDoc("2025-09-24", "FactCI", "F20", "100", "2025-09-20");
  // The negative invoice N1 is the one both returns R1 and R2 expect.
  AddDoc("2025-09-21", "FactCE", "N1", "-40", "2025-09-20");
  // Receipts dated on the payment date, numbered with the last 15 characters.
  AddLine("S1", "2025-10-01 09:00");
  AddDoc("2025-10-01", "Ch_INC", "S1", "60");
  Company.Execute("insert into doc_fin values ('2025-09-24', 'FactCI', 'F20', '2025-10-01', "
                  "'Ch_INC', 'S1', 60)");
  // The last 15 of the 19 characters are "000012345678901", the number of the receipt added next.
  AddLine("TRX-000012345678901", "2025-10-01 10:00");
  AddDoc("2025-10-01", "Ch_INC", "000012345678901");
  // R1's Ch_INC receipt is expected to stay unmatched, while R2's Ch_PL receipt is matched.
  AddLine("R1", "2025-10-01 11:00", "Return");
  AddDoc("2025-10-01", "Ch_INC", "R1");
  AddLine("R2", "2025-10-01 12:00", "Return");
  AddDoc("2025-10-01", "Ch_PL", "R2");
  // A commission line expects no invoice and no receipt, only the order.
  AddLine("C1", "2025-10-01 13:00", "Commission");
  AddDoc("2025-10-01", "Ch_INC", "C1");

  const wv::TLogRows& rows = Read(2025, 10, 1);
  ASSERT_EQ(rows.Count(), 5);
  struct TCase {
    const char* No;
    const char* NrFact; // "" for none
    const char* TipCh;
    const char* NrCh;
  };
  const TCase cases[] = {
      {"S1", "F20", "Ch_INC", "S1"},
      {"TRX-000012345678901", "F20", "Ch_INC", "000012345678901"},
      {"R1", "N1", "", ""},
      {"R2", "N1", "Ch_PL", "R2"},
      {"C1", "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.No);
    const int row = RowOf(rows, c.No);
    EXPECT_EQ(rows.Text(row, wv::lfNrFact), c.NrFact);
    // An empty expected invoice means a null field, not an empty string.
    EXPECT_EQ(rows.IsNull(row, wv::lfNrFact), *c.NrFact == 0);
    EXPECT_EQ(rows.Text(row, wv::lfTipCh), c.TipCh);
    EXPECT_EQ(rows.IsNull(row, wv::lfNrCh), *c.NrCh == 0);
    EXPECT_EQ(rows.Text(row, wv::lfNrCh), c.NrCh);
    EXPECT_EQ(rows.Text(row, wv::lfNrCmd), "O1");
  }
  const int s1 = RowOf(rows, "S1");
  EXPECT_EQ(rows.Text(s1, wv::lfTipFact), "FactCI");
  EXPECT_EQ(rows.Value(s1, wv::lfDataFact), wv::EncodeDate(2025, 9, 24));
  EXPECT_EQ(rows.Value(s1, wv::lfDataCh), wv::EncodeDate(2025, 10, 1));
  // The doc_fin row allocates 60 of F20's 100, so the rest to collect is 100 - 60 = 40.
  EXPECT_EQ(rows.Value(s1, wv::lfValChRepartizata), 60);
  EXPECT_EQ(rows.Value(s1, wv::lfRestDeIncasat), 40);
  // No doc_fin row names this receipt, so its allocation stays null.
  EXPECT_TRUE(rows.IsNull(RowOf(rows, "TRX-000012345678901"), wv::lfValChRepartizata));
}

// Z is one millisecond before the start day and is dropped. A and B share a timestamp, so they are
// ordered by transaction number. C keeps its microseconds.
TEST_F(LogSessionTest, StartDateKeepsTheWholeFirstDayInTransactionOrder) {
  AddLine("B", "2025-10-01 00:00:00");
  AddLine("A", "2025-10-01 00:00:00");
  AddLine("Z", "2025-09-30 23:59:59.999");
  AddLine("C", "2025-10-02 08:00:00.123456");
  const wv::TLogRows& rows = Read(2025, 10, 1);
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.Text(0, wv::lfTransactionNo), "A");
  EXPECT_EQ(rows.Text(1, wv::lfTransactionNo), "B");
  EXPECT_EQ(rows.Text(2, wv::lfTransactionNo), "C");
  EXPECT_EQ(rows.TransactionDateText(2), "2025-10-02 08:00:00.123456");
  // Every line is before 2025-10-03, so this read finds nothing.
  EXPECT_EQ(Read(2025, 10, 3).Count(), 0);
}

TEST_F(LogSessionTest, CommandsStartFromAReadLogAndOnlyAReadClearsTheStaleMark) {
  AddLine("A", "2025-10-01 09:00");
  EXPECT_EQ(Refusal(), "Apasati butonul \"Cauta\"");
  EXPECT_FALSE(Session.IsRead());
  Read(2025, 10, 1);
  EXPECT_EQ(Refusal(), "");
  Session.MarkStale();
  // A read that fails leaves the rows and the mark as they were.
  DmCon.conZud.SetDatabase(Company.Name() + "_missing");
  EXPECT_THROW(Read(2025, 10, 1), wv::EPgError);
  EXPECT_EQ(Rows.Count(), 1);
  // false comes from the successful read and true from MarkStale. The failed read adds nothing.
  EXPECT_EQ(StaleShown, (std::vector<bool>{false, true}));
  DmCon.conZud.SetDatabase(Company.Name());
  Read(2025, 10, 1);
  EXPECT_EQ(StaleShown, (std::vector<bool>{false, true, false}));
}

TEST_F(LogSessionTest, AFailedFirstReadLeavesTheLogUnread) {
  DmCon.conZud.SetDatabase(Company.Name() + "_missing");
  EXPECT_THROW(Read(2025, 10, 1), wv::EPgError);
  // The session counts as read only after a read succeeds.
  EXPECT_FALSE(Session.IsRead());
  EXPECT_EQ(Refusal(), "Apasati butonul \"Cauta\"");
}

TEST_F(LogSessionTest, ModelShowsColumnsUnderTheRegionalSettings) {
  AddDoc("2025-09-20", "Cmd_C", "O1");
  AddDoc("2025-10-02", "FactCI", "F1", "1234.5", "2025-09-20");
  AddLine("S1", "2025-10-01 14:05:09", "Sale", "TRY", "12.25", "linia 1\nlinia 2");
  wv::TLogTableModel model;
  QAbstractItemModelTester tester(&model);
  model.SetRows(wv::TLogRows(Read(2025, 10, 1)));
  // Thirty-one columns, with headers checked at 0 and 30. Some fields, such as the exchange rate,
  // have no column.
  ASSERT_EQ(model.columnCount(), 31);
  auto text = [&model](wv::TLogField field) {
    return model.CellText(0, wv::TLogTableModel::ColumnOfField(field)).toStdString();
  };
  // Dates and times as the regional settings write them; amounts with two decimals.
  EXPECT_EQ(text(wv::lfTransactionDate), "01.10.2025 14:05:09");
  EXPECT_EQ(text(wv::lfOrderDate), "20.09.2025 10:00:00");
  EXPECT_EQ(text(wv::lfDataFact), "02.10.2025");
  // The value 1234.5 is shown with two decimals and a comma separator.
  EXPECT_EQ(text(wv::lfValFact), "1234,50");
  EXPECT_EQ(text(wv::lfDebit), "12,25");
  EXPECT_EQ(text(wv::lfErrInsZud), "linia 1\nlinia 2");
  // No receipt was added, so the receipt number shows as empty.
  EXPECT_EQ(text(wv::lfNrCh), "");
  EXPECT_EQ(wv::TLogTableModel::ColumnOfField(wv::lfExchangeRate), -1);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "transaction_date");
  EXPECT_EQ(model.headerData(30, Qt::Horizontal, Qt::DisplayRole).toString(),
            "commission_invoice_serial_number");
  EXPECT_EQ(model
                .data(model.index(0, wv::TLogTableModel::ColumnOfField(wv::lfDebit)),
                      Qt::TextAlignmentRole)
                .toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));
}

} // namespace
