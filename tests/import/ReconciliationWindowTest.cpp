#include "ReconciliationWindow.h"

#include "DateBox.h"
#include "Dialogs.h"
#include "FilterRow.h"
#include "GridNavigator.h"
#include "GridTableView.h"
#include "ImportFixture.h"
#include "LogGrid.h"
#include "ReconciliationScenario.h"
#include "ReconciliationText.h"
#include "XLSXPackage.h"
#include "u_fVarnolet.h"
#include "wbCell.h"
#include "wbCellStyleHandle.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

namespace {

using wv::test::ImportFixture;

// The window "Reconciliere" opened from the import window over a company database with the
// planted differences of every check.
class ReconciliationWindowTest : public ImportFixture {
protected:
  wv::TfVarnolet Window{DmCon};
  wv::TReconciliationWindow* Report = nullptr;
  std::vector<std::string> Errors;
  std::vector<std::string> Informations;
  std::vector<std::string> Questions;
  bool Answer = true;
  std::string SavePath;
  std::vector<std::string> Suggested;
  // Whether the other window's commands were enabled when a box was shown.
  bool ImportEnabledAtBox = true;
  bool ReportEnabledAtBox = true;
  wv::TDialogHooks Previous;
  QTemporaryDir Folder;

  // The company's lines and documents.
  virtual const char* Scenario() const { return wv::test::ReconciliationScenarioSql; }

  void SetUp() override {
    ImportFixture::SetUp();
    wv::TFormatSettings settings = wv::FormatSettings();
    settings.ListSeparator = ";";
    settings.ThousandSeparator = ".";
    wv::SetFormatSettings(settings);
    Company.Execute(Scenario());
    Company.Execute("delete from test_sent"); // the scenario's own receipts
    wv::TDialogHooks hooks;
    hooks.ErrorBox = [this](const std::string&, const std::string& text) {
      Errors.push_back(text);
      ReportEnabledAtBox = Report == nullptr || Report->isEnabled();
    };
    hooks.InformationBox = [this](const std::string&, const std::string& text) {
      Informations.push_back(text);
      ImportEnabledAtBox = Window.ButtonCauta()->isEnabled();
    };
    hooks.QuestionBox = [this](const std::string&, const std::string& text) {
      Questions.push_back(text);
      return Answer;
    };
    hooks.SaveFile = [this](const std::string& name) -> std::optional<std::string> {
      Suggested.push_back(name);
      return SavePath;
    };
    Previous = wv::SetDialogHooks(hooks);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    QTest::mouseClick(Window.ButtonReconciliere(), Qt::LeftButton);
    Report = Window.Reconciliation();
    ASSERT_NE(Report, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Report));
  }
  void TearDown() override { wv::SetDialogHooks(Previous); }

  void Compute(wv::TCalendarDay from = {2025, 10, 1}, wv::TCalendarDay to = {2025, 10, 31}) {
    Report->DateEditDeLa()->SetDay(from);
    Report->DateEditPanaLa()->SetDay(to);
    QTest::mouseClick(Report->ButtonCalculeaza(), Qt::LeftButton);
  }
  // The grid's cells as it shows them, the header first.
  std::vector<std::vector<std::string>> Shown() const {
    const QAbstractItemModel* model = Report->GridExceptii()->model();
    std::vector<std::vector<std::string>> rows(1);
    for (int column = 0; column < model->columnCount(); ++column)
      rows[0].push_back(model->headerData(column, Qt::Horizontal).toString().toStdString());
    for (int row = 0; row < model->rowCount(); ++row) {
      auto& cells = rows.emplace_back();
      for (int column = 0; column < model->columnCount(); ++column)
        cells.push_back(model->index(row, column).data().toString().toStdString());
    }
    return rows;
  }
  static std::vector<std::string> TableRow(const QTableWidget* table, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < table->columnCount(); ++column)
      cells.push_back(table->item(row, column)->text().toStdString());
    return cells;
  }
  QLineEdit* Filter(const char* field) const {
    return Report->FilterRow()->findChild<QLineEdit*>(QString("Filter_") + field);
  }
  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
};

TEST_F(ReconciliationWindowTest, OpensOnThePreviousMonthAndShowsEveryCheck) {
  EXPECT_EQ(Report->windowTitle(), "Reconciliere");
  const QDate first = QDate::currentDate().addMonths(-1);
  EXPECT_EQ(Report->DateEditDeLa()->Day(), (wv::TCalendarDay{first.year(), first.month(), 1}));
  EXPECT_EQ(Report->DateEditPanaLa()->Day(),
            (wv::TCalendarDay{first.year(), first.month(), first.daysInMonth()}));
  // The previous month has no lines, and no payouts fetched for its days.
  ASSERT_EQ(Report->GridExceptii()->model()->rowCount(), 1);
  EXPECT_EQ(Report->GridExceptii()->model()->index(0, 0).data().toString(), "PLATA");
  EXPECT_TRUE(Errors.empty()) << Errors.front();

  QAbstractItemModelTester tester(&Report->Proxy());
  Compute();
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(Report->LabelStare()->text(), "01.10.2025 - 31.10.2025: 14 exceptii, 2 informatii; "
                                          "platile (TRY) nu se pot verifica");
  const auto& expected = wv::test::ExpectedReconciliationRows();
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i + 1][0], expected[i].Check) << i;
    EXPECT_EQ(shown[i + 1][1], expected[i].Reason) << i;
    EXPECT_EQ(shown[i + 1][3], expected[i].TransactionNo) << i;
  }
  EXPECT_EQ(shown[3], (std::vector<std::string>{
                          "FACTURA", "Cele 2 facturi ale comenzii nu corespund liniilor ei",
                          "01.10.2025 09:04:00", "S5", "Sale", "03.10.2025 00:00:00", "30.09.2025",
                          "O5", "FactCI F5a din 01.10.2025, FactCI F5b din 02.10.2025", "1",
                          "90,00", "80,00", "10,00"}));

  // The numbers a bookkeeper matches are never cut; a note wider than its column is whole on
  // hover.
  const QAbstractItemModel* model = Report->GridExceptii()->model();
  for (const int column : {wv::rfTransactionNo, wv::rfOrderNumber})
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString text = model->index(row, column).data().toString();
      EXPECT_GE(Report->GridExceptii()->columnWidth(column),
                Report->GridExceptii()->fontMetrics().horizontalAdvance(text) + 8)
          << text.toStdString();
    }
  for (const int column : {wv::rfMotiv, wv::rfDocumente})
    EXPECT_EQ(model->index(2, column).data(Qt::ToolTipRole), model->index(2, column).data());
  ASSERT_EQ(Report->GridVerificari()->rowCount(), 8);
  EXPECT_EQ(TableRow(Report->GridVerificari(), 2),
            (std::vector<std::string>{"CHITANTA", "Incasari lipsa, duble sau diferite", "6",
                                      "55,00", ""}));
  EXPECT_EQ(TableRow(Report->GridVerificari(), 6)[2], "1");
  ASSERT_EQ(Report->GridLanturi()->rowCount(), 5);
  EXPECT_EQ(TableRow(Report->GridLanturi(), 3),
            (std::vector<std::string>{"= Diferenta neexplicata", "-", "0,0049", ""}));
  EXPECT_TRUE(Report->GridLanturi()->item(4, 3)->text().startsWith("Nu se pot verifica. "));
  EXPECT_TRUE(Report->LabelPlati()->text().startsWith("PLATA: Nu exista ordine de plata"));

  Filter("cod")->setText("chitanta");
  EXPECT_EQ(Report->GridExceptii()->model()->rowCount(), 6);
  EXPECT_EQ(Report->LabelExceptii()->text(), "16 randuri: 14 exceptii, 2 informatii (afisate: 6)");
  EXPECT_EQ(Report->Navigator()->Info->text(), "Inregistrarea 0 din 6");
}

// What is exported is what the grid shows, in its order and under its filter.
TEST_F(ReconciliationWindowTest, ExportsMatchTheGrid) {
  Compute();
  Filter("transaction_no")->setText("S1");
  Report->GridExceptii()->sortByColumn(12, Qt::DescendingOrder);
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 5u); // the header, S10, S11 and S12 twice

  SavePath = Folder.filePath("r.csv").toStdString();
  QTest::mouseClick(Report->ButtonExportCsv(), Qt::LeftButton);
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(Suggested.back(), "Reconciliere 2025-10-01 2025-10-31.csv");
  EXPECT_EQ(Informations.back(), "Raportul a fost salvat in " + SavePath);
  std::istringstream csv(Contents(SavePath).substr(3));
  std::size_t line = 0;
  for (std::string text; std::getline(csv, text); ++line) {
    ASSERT_LT(line, shown.size());
    ASSERT_TRUE(text.ends_with("\r"));
    text.pop_back();
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find(';', start);
      fields.push_back(text.substr(start, end - start));
      if (end == std::string::npos)
        break;
      start = end + 1;
    }
    // The grid and the file write timestamps alike, as the regional settings do.
    EXPECT_EQ(fields, shown[line]) << line;
  }
  EXPECT_EQ(line, shown.size());

  SavePath = Folder.filePath("r.xlsx").toStdString();
  QTest::mouseClick(Report->ButtonExportXlsx(), Qt::LeftButton);
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  wv::TwbWorkbook book;
  wv::test::Load(book, Contents(SavePath));
  // The header as the grid's; then each row the grid shows, in its order: a text as the grid
  // writes it, and a number or a day as the value of the report under the sheet's own number
  // format (amounts with two decimals, days as dates, times with them), never as a text; a
  // time written to the sheet keeps well under a millisecond.
  const std::vector<int> rows = Report->ShownRows();
  ASSERT_EQ(rows.size() + 1, shown.size());
  const auto columns = wv::ReconciliationColumns();
  for (std::size_t column = 0; column < columns.size(); ++column) {
    const std::string letter(1, static_cast<char>('A' + column));
    EXPECT_EQ(wv::test::CellText(book, 1, letter + "1"), shown[0][column]);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const std::string reference = letter + std::to_string(row + 2);
      const wv::TwbCell* cell = wv::test::CellAt(book, 1, reference);
      const wv::TReconciliationCell expected =
          wv::ReconciliationCell(Report->Model().Report().Rows[static_cast<std::size_t>(rows[row])],
                                 static_cast<wv::TReconciliationField>(column));
      if (expected.Null) {
        EXPECT_EQ(cell, nullptr) << reference;
        continue;
      }
      ASSERT_NE(cell, nullptr) << reference;
      const wv::TwbFormatHandle* format = cell->StyleHandle()->DataFormat();
      switch (columns[column].Kind) {
      case wv::TReconciliationColumnKind::Text:
        EXPECT_EQ(cell->AsString(), shown[row + 1][column]) << reference;
        break;
      case wv::TReconciliationColumnKind::Number:
        EXPECT_NEAR(cell->AsFloat(), expected.Value, 1e-9) << reference;
        EXPECT_EQ(format->FormatCode(), "#,##0.00##") << reference;
        break;
      case wv::TReconciliationColumnKind::Integer:
        EXPECT_NEAR(cell->AsFloat(), expected.Value, 1e-9) << reference;
        break;
      case wv::TReconciliationColumnKind::Date:
        EXPECT_NEAR(cell->AsFloat(), expected.Value, 1e-9) << reference;
        EXPECT_EQ(format->FormatCodeID(), 14) << reference;
        break;
      case wv::TReconciliationColumnKind::DateTime:
        EXPECT_NEAR(cell->AsFloat(), expected.Value, 1e-9) << reference;
        EXPECT_EQ(format->FormatCodeID(), 22) << reference;
        break;
      }
    }
  }
  EXPECT_EQ(wv::test::CellText(book, 1, "A" + std::to_string(shown.size() + 1)), "<none>");
}

// A double-click shows the line in the log grid, reading the log from its day when needed;
// the missing receipts of the rows shown are made, and the report and the log read again.
TEST_F(ReconciliationWindowTest, DoubleClickShowsTheLineAndMissingReceiptsAreMade) {
  Compute();
  Filter("transaction_no")->setText("S7");
  ASSERT_EQ(Report->GridExceptii()->model()->rowCount(), 1);
  Report->GridExceptiiDoubleClick(Report->GridExceptii()->model()->index(0, 1));
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(Window.DateEditDataIncep()->Day(), (wv::TCalendarDay{2025, 10, 1}));
  wv::TLogGrid* grid = Window.LogGrid();
  ASSERT_GE(grid->FocusedRow(), 0);
  EXPECT_EQ(grid->Model().Rows().Text(grid->FocusedRow(), wv::lfTransactionNo), "S7");
  EXPECT_TRUE(grid->Model().Rows().IsNull(grid->FocusedRow(), wv::lfNrCh));

  // A line the filter row hides is shown with the filter emptied.
  Window.LogGrid()->FilterRow->Editor(1)->setText("S1");
  Report->GridExceptiiDoubleClick(Report->GridExceptii()->model()->index(0, 1));
  EXPECT_EQ(Window.LogGrid()->FilterRow->Editor(1)->text(), "");
  EXPECT_EQ(grid->Model().Rows().Text(grid->FocusedRow(), wv::lfTransactionNo), "S7");

  Filter("transaction_no")->setText("");
  Filter("cod")->setText("CHITANTA");
  // It asks first, saying how many receipts and for how much; a no makes none.
  Answer = false;
  QTest::mouseClick(Report->ButtonGenereazaIncasari(), Qt::LeftButton);
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(Questions, std::vector<std::string>{
                           "Se vor genera 1 incasare, in total 30,00, pentru liniile afisate fara "
                           "incasare ale caror comenzi au factura. Continuati?"});
  EXPECT_EQ(Sent(), "");
  Answer = true;
  QTest::mouseClick(Report->ButtonGenereazaIncasari(), Qt::LeftButton);
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(Sent(), "S7/ana");
  // The same walk and summary as the import window's: the row gone from the report counts the
  // receipt made.
  EXPECT_EQ(Informations.back(), "Importul incasarilor in ZUD s-a incheiat.\n"
                                 "Incasari generate: 1\n"
                                 "Linii care aveau deja incasare: 0\n"
                                 "Linii de alt tip decat \"Sale\" sau \"Return\": 0\n"
                                 "Linii esuate: 0");
  // The import window's commands wait while the reconciliation makes receipts.
  EXPECT_FALSE(ImportEnabledAtBox);
  EXPECT_TRUE(Window.ButtonCauta()->isEnabled());
  EXPECT_EQ(Report->GridExceptii()->model()->rowCount(), 5);
  EXPECT_EQ(Report->LabelExceptii()->text(), "15 randuri: 13 exceptii, 2 informatii (afisate: 5)");
  // The log grid shows the new receipt.
  EXPECT_EQ(grid->Model().Rows().Text(grid->FocusedRow(), wv::lfNrCh), "S7");

  QTest::mouseClick(Report->ButtonGenereazaIncasari(), Qt::LeftButton);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors.back(), "Randurile afisate nu au incasari lipsa care se pot genera (liniile "
                           "ale caror comenzi nu au factura raman randuri)");
  EXPECT_EQ(Sent(), "S7/ana");

  // The log read again after the receipts, when the server is lost, marks the rows shown.
  DmCon.conZud.SetDatabase(Company.Name() + "_missing");
  emit Report->ReceiptsGenerated();
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_NE(Window.LogGrid()->Navigator->Info->text().indexOf("legatura cu serverul s-a pierdut"),
            -1);
  DmCon.conZud.SetDatabase(Company.Name());

  // And the reconciliation waits while a command of the import window runs.
  Window.DateEditDataIncep()->setText("31.02.2025");
  QTest::mouseClick(Window.ButtonCauta(), Qt::LeftButton);
  ASSERT_EQ(Errors.size(), 3u);
  EXPECT_FALSE(ReportEnabledAtBox);
  EXPECT_TRUE(Report->isEnabled());
}

// The months of a company that fetches its payouts: a month that balances is green; a month
// with an exception and open chains is red, and says what each chain leaves open.
class ReconciliationPayoutsWindowTest : public ReconciliationWindowTest {
protected:
  const char* Scenario() const override { return wv::test::PayoutScenarioSql; }
};

TEST_F(ReconciliationPayoutsWindowTest, GreenOnlyWhenEveryChainCloses) {
  Compute({2026, 8, 1}, {2026, 8, 31});
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(Report->LabelStare()->text(),
            "01.08.2026 - 31.08.2026: nimic nu este in afara echilibrului (0 exceptii, 3 "
            "informatii)");
  EXPECT_EQ(Report->LabelStare()->styleSheet(), "color: #006000;");
  const int last = Report->GridLanturi()->rowCount() - 1;
  EXPECT_EQ(TableRow(Report->GridLanturi(), last),
            (std::vector<std::string>{"= Diferenta fata de plati", "-", "0,00", ""}));

  Compute({2026, 9, 1}, {2026, 9, 30});
  EXPECT_EQ(Report->LabelStare()->text(),
            "01.09.2026 - 30.09.2026: 2 exceptii, 0 informatii; lantul incasarilor (RON) nu se "
            "inchide: 60,00; lantul platilor (RON) nu se inchide: 5,00");
  EXPECT_EQ(Report->LabelStare()->styleSheet(), "color: #c00000;");
  EXPECT_EQ(TableRow(Report->GridLanturi(), last),
            (std::vector<std::string>{"= Diferenta fata de plati", "-", "5,00", ""}));
}

} // namespace
