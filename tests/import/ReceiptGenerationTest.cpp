#include "ReceiptGeneration.h"

#include "Dialogs.h"
#include "Exception.h"
#include "FilterProxy.h"
#include "ImportFixture.h"
#include "LogRows.h"
#include "LogSession.h"
#include "LogTableModel.h"

#include <QAbstractItemModelTester>

namespace {

using wv::test::ImportFixture;

// The log's session and a grid without widgets over it: the table model, the sort/filter
// proxy and a focused row of the proxy, which a read keeps on a row that is still there.
class TPlainLog : public wv::TReceiptGrid {
public:
  explicit TPlainLog(wv::TPgConnection& conZud)
      : Session(conZud, {[this](const wv::TPgQuery& rows) {
                           Model.SetRows(wv::TLogRows::Read(rows));
                           ++ReReads;
                           Focus = std::min(std::max(Focus, 0), VisibleCount() - 1);
                         },
                         [](bool) {}}) {
    Session.SetDataIncep({2025, 1, 1});
  }

  wv::TLogTableModel Model;
  wv::TFilterProxy Proxy{Model};
  QAbstractItemModelTester Tester{&Proxy};
  int Focus = -1;
  int ReReads = 0;
  wv::TLogSession Session;

  int RecordCount() const override { return Model.Rows().Count(); }
  wv::TReceiptLine Line(int record) const override {
    return wv::ReceiptLineAt(Model.Rows(), record);
  }
  std::optional<wv::TReceiptLine> FocusedLine() const override {
    if (Focus < 0)
      return std::nullopt;
    return Line(Proxy.mapToSource(Proxy.index(Focus, 0)).row());
  }
  int VisibleCount() const override { return Proxy.rowCount(); }
  void FocusVisibleRow(int row) override { Focus = row; }
};

// The summary box after a walk: its first line, then the four counts and, when the walk
// stopped at a refused line, the lines not reached.
std::string Summary(bool stopped, int made, int hadReceipt, int otherType, int failed,
                    int notReached = 0) {
  std::string text =
      std::string(stopped ? "Importul incasarilor in ZUD s-a oprit la o eroare, aratata dupa "
                            "acest mesaj."
                          : "Importul incasarilor in ZUD s-a incheiat.") +
      "\nIncasari generate: " + std::to_string(made) +
      "\nLinii care aveau deja incasare: " + std::to_string(hadReceipt) +
      "\nLinii de alt tip decat \"Sale\" sau \"Return\": " + std::to_string(otherType) +
      "\nLinii esuate: " + std::to_string(failed);
  if (stopped)
    return text + "\nLinii netrimise: " + std::to_string(notReached);
  return failed > 0 ? text + " (motivul este in coloana err_ins_zud)" : text;
}

class ReceiptGenerationTest : public ImportFixture {
protected:
  TPlainLog Log{DmCon.conZud};
  wv::TReceiptGeneration Generation{DmCon.conZud, DmCon.glUser, Log.Session};
  std::vector<std::string> Progress;
  // The information boxes and error texts, in the order the user meets them.
  std::vector<std::string> Boxes;
  wv::TDialogHooks Previous;

  void SetUp() override {
    ImportFixture::SetUp();
    wv::TDialogHooks hooks;
    hooks.InformationBox = [this](const std::string&, const std::string& text) {
      Boxes.push_back(text);
    };
    Previous = wv::SetDialogHooks(hooks);
  }
  void TearDown() override { wv::SetDialogHooks(Previous); }

  // The message the action fails with, "" when it does not; noted among the boxes too.
  std::string Refusal(const std::function<void()>& action) {
    try {
      action();
    } catch (const wv::Exception& error) {
      Boxes.push_back("error: " + error.Message());
      return error.Message();
    }
    return "";
  }
  void ImportAll(const std::function<void()>& betweenSends = [] {}) {
    Generation.ImportAll(
        Log,
        [this](int walked, int sent, int counted) {
          Progress.push_back(std::to_string(walked) + "/" + std::to_string(sent) + "/" +
                             std::to_string(counted));
        },
        [this, &betweenSends] {
          Progress.push_back("input");
          betweenSends();
        });
  }
  void ImportCurrentAt(int focus) {
    Log.Focus = focus;
    Generation.ImportCurrent(Log);
  }
};

TEST_F(ReceiptGenerationTest, RefusalsSendNothing) {
  AddLine("OK", "2025-10-01 09:00");
  AddLine("42", "2025-10-02 09:00");
  AddDoc("2025-10-02", "Ch_INC", "42");
  AddLine("LOW", "2025-10-03 09:00", "sale");
  AddLine("COM", "2025-10-04 09:00", "Commission");

  EXPECT_EQ(Refusal([this] { ImportCurrentAt(-1); }), "Nu aveti inregistrari.");
  EXPECT_EQ(Refusal([this] { ImportAll(); }), R"(Apasati butonul "Cauta")");
  Log.Session.Read();
  const std::string otherType =
      R"(Se importa doar incasarile cu transaction_type = "Sale" sau "Return")";
  EXPECT_EQ(Refusal([this] { ImportCurrentAt(1); }),
            "Incasarea este deja importata. DataCh=02.10.2025, NrCh=42");
  EXPECT_EQ(Refusal([this] { ImportCurrentAt(2); }), otherType);
  EXPECT_EQ(Refusal([this] { ImportCurrentAt(3); }), otherType);
  EXPECT_EQ(Sent(), "");

  Company.Execute("delete from log_incasari_trendyol");
  EXPECT_EQ(Refusal([this] { ImportAll(); }), "Nu aveti inregistrari");
  EXPECT_EQ(Refusal([this] { ImportCurrentAt(0); }), "Nu aveti inregistrari.");
  EXPECT_EQ(Sent(), "");
}

TEST_F(ReceiptGenerationTest, CurrentLineIsSentAndTheLogReReadShowsItsReceipt) {
  AddLine("S1", "2025-10-01 09:00");
  AddLine("S2", "2025-10-01 10:00:00.250001");
  Log.Session.Read();
  ImportCurrentAt(1);
  EXPECT_EQ(Sent(), "S2/ana");
  EXPECT_EQ(Boxes, std::vector<std::string>{Summary(false, 1, 0, 0, 0)});
  EXPECT_EQ(Log.ReReads, 2);
  EXPECT_EQ(Log.FocusedLine()->NrCh, "S2");
  EXPECT_FALSE(Log.Model.Rows().IsNull(1, wv::lfNrCh));
  EXPECT_TRUE(Log.Model.Rows().IsNull(0, wv::lfNrCh));
}

TEST_F(ReceiptGenerationTest, WalkSendsTheVisibleLinesWithoutReceiptFromTheTopOfTheGrid) {
  AddLine("E10", "2025-10-01 09:00", "Sale", "EUR", "10");
  AddLine("T90", "2025-10-01 10:00", "Sale", "TRY", "90");
  AddLine("E30", "2025-10-01 11:00", "Return", "eur", "30");
  AddLine("E50", "2025-10-01 12:00", "Sale", "EUR", "50");
  AddDoc("2025-10-01", "Ch_INC", "E50");
  AddLine("E70", "2025-10-01 13:00", "sale", "EUR", "70");
  AddLine("E20", "2025-10-01 14:00", "Sale", "EUR", "20");
  Log.Session.Read();
  Log.Proxy.sort(wv::TLogTableModel::ColumnOfField(wv::lfDebit), Qt::DescendingOrder);
  Log.Proxy.SetColumnFilter(wv::TLogTableModel::ColumnOfField(wv::lfCurrency), "EU");
  ImportAll();
  EXPECT_EQ(Sent(), "E30/ana,E20/ana,E10/ana");
  // The user's input is handled only between calls, never before the first.
  EXPECT_EQ(Progress, (std::vector<std::string>{"0/0/5", "3/1/5", "input", "4/2/5", "input",
                                                "5/3/5", "input"}));
  EXPECT_EQ(Log.ReReads, 3);
  EXPECT_EQ(Boxes, std::vector<std::string>{Summary(false, 3, 1, 1, 0)});
}

TEST_F(ReceiptGenerationTest, WalkOverAnImportedLogSendsNothingAndReReadsTwice) {
  AddLine("S1", "2025-10-01 09:00");
  AddDoc("2025-10-01", "Ch_INC", "S1");
  AddLine("C1", "2025-10-01 10:00", "Commission");
  Log.Session.Read();
  ImportAll();
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(Log.ReReads, 3);
  EXPECT_EQ(Boxes, std::vector<std::string>{Summary(false, 0, 1, 1, 0)});
}

// A server that takes a line without making its receipt, keeping why in err_ins_zud, does
// not have it counted as made: the log read again says which lines have their receipt.
TEST_F(ReceiptGenerationTest, ALineTheServerTookWithoutAReceiptCountsAsFailed) {
  Company.Execute(
      "alter function o_generare_incasare_trendyol(text, timestamp, text) rename to generare;"
      "create function o_generare_incasare_trendyol(pemitent text, ptransactiondate timestamp, "
      "ptransactionno text) returns text language plpgsql as $$ begin "
      "  if ptransactionno = 'L2' then "
      "    update log_incasari_trendyol set err_ins_zud = 'Comanda O1 nu are factura' "
      "     where transaction_no = ptransactionno; "
      "    return null; "
      "  end if; "
      "  return generare(pemitent, ptransactiondate, ptransactionno); end $$;");
  for (const char* no : {"L1", "L2", "L3"})
    AddLine(no, std::string("2025-10-01 0") + no[1] + ":00");
  Log.Session.Read();
  ImportCurrentAt(1);
  ImportAll();
  EXPECT_EQ(Sent(), "L1/ana,L3/ana");
  EXPECT_EQ(Boxes,
            (std::vector<std::string>{Summary(false, 0, 0, 0, 1), Summary(false, 2, 0, 0, 1)}));
}

TEST_F(ReceiptGenerationTest, WalkStopsAtTheFirstFailureAndTheNextWalkSendsTheRest) {
  for (const char* no : {"L1", "L2", "L3", "L4", "L5"})
    AddLine(no, std::string("2025-10-01 0") + no[1] + ":00");
  // The server refuses a line without a payment date.
  Company.Execute("update log_incasari_trendyol set payment_date = null "
                  "where transaction_no = 'L3'");
  Log.Session.Read();
  EXPECT_EQ(Refusal([this] { ImportAll(); }), "Linia L3 nu are payment_date");
  EXPECT_EQ(Sent(), "L1/ana,L2/ana");
  EXPECT_EQ(Log.ReReads, 2); // no closing re-read
  // What was done comes first, then the refusal that stopped the walk.
  EXPECT_EQ(Boxes, (std::vector<std::string>{Summary(true, 2, 0, 0, 1, 2),
                                             "error: Linia L3 nu are payment_date"}));
  EXPECT_TRUE(Log.Model.Rows().IsNull(0, wv::lfNrCh));

  Company.Execute("update log_incasari_trendyol set payment_date = transaction_date");
  ImportAll();
  EXPECT_EQ(Sent(), "L1/ana,L2/ana,L3/ana,L4/ana,L5/ana");
}

// The reconciliation's lines take the same walk: the same skips, the same stop, the same
// summary, with what tells a receipt made read again after the walk, also after a stop.
TEST_F(ReceiptGenerationTest, GivenLinesWalkAsTheGridsAndAreCountedByWhatIsReadAgain) {
  for (const char* no : {"L1", "L2", "L3", "L4"})
    AddLine(no, std::string("2025-10-01 0") + no[1] + ":00");
  Company.Execute("update log_incasari_trendyol set payment_date = null "
                  "where transaction_no = 'L3'");
  Log.Session.Read();
  const auto line = [this](int record) { return Log.Line(record); };
  int readAgain = 0;
  const auto importLines = [&](const std::vector<wv::TReceiptLine>& lines) {
    Generation.ImportLines(
        lines, [](int, int, int) {},
        [&]() -> wv::TReceiptGeneration::THasReceipt {
          ++readAgain;
          return [](const wv::TReceiptLine& sent) { return sent.TransactionNo != "L2"; };
        });
  };
  wv::TReceiptLine other = line(3);
  other.TransactionType = "Commission";
  importLines({line(0), line(1), other});
  EXPECT_EQ(Sent(), "L1/ana,L2/ana");
  EXPECT_EQ(Refusal([&] { importLines({line(2), line(3)}); }), "Linia L3 nu are payment_date");
  EXPECT_EQ(Sent(), "L1/ana,L2/ana");
  EXPECT_EQ(readAgain, 2);
  EXPECT_EQ(Boxes,
            (std::vector<std::string>{Summary(false, 1, 0, 1, 1), Summary(true, 0, 0, 0, 1, 1),
                                      "error: Linia L3 nu are payment_date"}));
  EXPECT_EQ(Log.ReReads, 1); // the log is not read again by this walk
}

TEST_F(ReceiptGenerationTest, FocusMovedDuringTheWalkNeitherSkipsNorRepeatsALine) {
  for (const char* no : {"L1", "L2", "L3", "L4"})
    AddLine(no, std::string("2025-10-01 0") + no[1] + ":00");
  Log.Session.Read();
  // The user clicks the first row, then the last, between the calls.
  int clicks = 0;
  EXPECT_NO_THROW(ImportAll([&] { Log.Focus = clicks++ % 2 == 0 ? 0 : 3; }));
  EXPECT_EQ(Sent(), "L1/ana,L2/ana,L3/ana,L4/ana");
}

} // namespace
