#include "DamagedWorkbooks.h"
#include "DateBox.h"
#include "Dialogs.h"
#include "FilterRow.h"
#include "GridNavigator.h"
#include "GridTableView.h"
#include "ImportFixture.h"
#include "LogGrid.h"
#include "QtDialogHooks.h"
#include "ReplayServer.h"
#include "RomanianLanguage.h"
#include "SettlementWorkbook.h"
#include "SpreadSheetView.h"
#include "u_fMenuVarnolet.h"
#include "u_fVarnolet.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <fstream>

namespace {

wv::TCalendarDay Day(const QDate& date) {
  return {date.year(), date.month(), date.day()};
}

using wv::test::ImportFixture;

class ImportWindowTest : public ImportFixture {
protected:
  wv::TfVarnolet Window{DmCon};
  std::vector<std::string> Errors;
  std::vector<std::string> InformationBoxes;
  wv::TDialogHooks Previous;

  void SetUp() override {
    ImportFixture::SetUp();
    wv::TDialogHooks hooks;
    hooks.ErrorBox = [this](const std::string&, const std::string& text) {
      Errors.push_back(text);
    };
    hooks.InformationBox = [this](const std::string&, const std::string& text) {
      InformationBoxes.push_back(text);
    };
    Previous = wv::SetDialogHooks(hooks);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }
  void TearDown() override { wv::SetDialogHooks(Previous); }

  void Cauta(int year = 2025, int month = 10, int day = 1) {
    Window.DateEditDataIncep()->SetDay({year, month, day});
    QTest::mouseClick(Window.ButtonCauta(), Qt::LeftButton);
  }
  wv::TGridTableView* View() { return Window.LogGrid()->TableView; }
  // The transaction numbers of the rows the grid shows, top to bottom.
  std::string Shown() {
    std::string text;
    const int column = wv::TLogTableModel::ColumnOfField(wv::lfTransactionNo);
    for (int row = 0; row < View()->model()->rowCount(); ++row)
      text += (row == 0 ? "" : ",") +
              View()->model()->index(row, column).data().toString().toStdString();
    return text;
  }
  std::string NavigatorText() { return Window.LogGrid()->Navigator->Info->text().toStdString(); }
  QLineEdit* Filter(wv::TLogField field) {
    return Window.LogGrid()->FilterRow->Editor(wv::TLogTableModel::ColumnOfField(field));
  }
  // A click that waits in the queue, as one made while the window was busy does.
  static void QueueClick(QWidget* widget, QPoint place) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(
          widget, new QMouseEvent(type, place, widget->mapToGlobal(place), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier));
  }
  void ClickHeader(wv::TLogField field) {
    QHeaderView* header = View()->horizontalHeader();
    const int column = wv::TLogTableModel::ColumnOfField(field);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, 5));
  }
};

// Under the fonts the test gets, which are not those the layout was made for.
TEST_F(ImportWindowTest, LayoutShowsEveryTextWholeAndNothingOverlaps) {
  EXPECT_EQ(Window.windowTitle(), "fVarnolet");
  EXPECT_FALSE(Window.WorkbookPanel()->isVisible());
  EXPECT_EQ(Window.SearchGroup()->title(), "Vizualizare incasari (transaction_date)");
  EXPECT_EQ(Window.StartDateLabel()->text(), "Incepand cu data");
  EXPECT_EQ(Window.ButtonPreluareFisierExcel()->text(), "Preluare fisier Excel cu incasari");
  EXPECT_EQ(Window.ButtonPreluareTrendyol()->text(), "Preluare din Trendyol");
  EXPECT_EQ(Window.ButtonImportaToateIncasarile()->text(), "Importa toate incasarile in ZUD");
  EXPECT_TRUE(Window.TitleLabel()->font().bold());
  // Each row of controls: every one as wide as its text needs, none over the next, the last
  // inside the window.
  const auto expectRowFits = [](std::initializer_list<QWidget*> row, int right) {
    const QWidget* previous = nullptr;
    for (const QWidget* widget : row) {
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->objectName().toStdString();
      if (previous != nullptr) {
        EXPECT_GT(widget->x(), previous->geometry().right()) << widget->objectName().toStdString();
      }
      previous = widget;
    }
    EXPECT_LE(previous->geometry().right(), right) << previous->objectName().toStdString();
  };
  expectRowFits({Window.StartDateLabel(), Window.DateEditDataIncep(), Window.ButtonCauta()},
                Window.SearchGroup()->width() - 1);
  const std::initializer_list<QWidget*> commands = {Window.SearchGroup(),
                                                    Window.ButtonPreluareFisierExcel(),
                                                    Window.ButtonPreluareTrendyol(),
                                                    Window.ButtonImportaIncasareaCurenta(),
                                                    Window.ButtonImportaToateIncasarile(),
                                                    Window.ProgressBarImport()};
  expectRowFits(commands, Window.width() - 1);
  QHeaderView* header = View()->horizontalHeader();
  for (int column = 0; column < wv::TLogTableModel::ColumnCount(); ++column)
    EXPECT_GE(View()->columnWidth(column),
              std::max(wv::TLogTableModel::Column(column).Width, header->sectionSizeHint(column)))
        << column;
  EXPECT_GE(Window.ErrInsZudMemo()->viewport()->height(),
            2 * Window.ErrInsZudMemo()->fontMetrics().lineSpacing());
  // Top to bottom: the commands (the reconciliation's button over none of them), the grid,
  // the memo, all inside the window; the grid takes the hidden bottom panel's height.
  const QRect reconcile = Window.ButtonReconciliere()->geometry();
  EXPECT_TRUE(Window.rect().contains(reconcile));
  for (const QWidget* command : commands) {
    EXPECT_FALSE(command->geometry().intersects(reconcile)) << command->objectName().toStdString();
    EXPECT_LT(command->geometry().bottom(), Window.LogGrid()->y())
        << command->objectName().toStdString();
  }
  EXPECT_LT(Window.LogGrid()->geometry().bottom(), Window.ErrInsZudMemo()->y());
  EXPECT_TRUE(Window.LogPanel()->rect().contains(Window.LogGrid()->geometry()));
  EXPECT_TRUE(Window.LogPanel()->rect().contains(Window.ErrInsZudMemo()->geometry()));
  EXPECT_EQ(Window.LogPanel()->geometry(), Window.rect());
}

TEST_F(ImportWindowTest, GridAndMemoFollowResizing) {
  const QRect grid = Window.LogGrid()->geometry();
  const QRect memo = Window.ErrInsZudMemo()->geometry();
  const QRect memoLabel = Window.ErrInsZudLabel()->geometry();
  const QRect reconcile = Window.ButtonReconciliere()->geometry();
  const QRect cauta = Window.ButtonCauta()->geometry();
  Window.resize(Window.size() + QSize(100, 50));
  EXPECT_EQ(Window.LogGrid()->geometry(), grid.adjusted(0, 0, 100, 50));
  EXPECT_EQ(Window.ErrInsZudMemo()->geometry(), memo.adjusted(0, 50, 100, 50));
  EXPECT_EQ(Window.ErrInsZudLabel()->geometry(), memoLabel.translated(0, 50));
  EXPECT_EQ(Window.ButtonReconciliere()->geometry(), reconcile.translated(100, 0));
  EXPECT_EQ(Window.ButtonCauta()->geometry(), cauta);
}

// The numbers a bookkeeper matches (the workbook's 18-digit transaction numbers, the receipt
// numbered with their last 15 digits, the order, the invoice, the serial) are never cut,
// whatever the font: each such column is at least as wide as its widest value.
TEST_F(ImportWindowTest, NumberColumnsShowTheirWidestValueWhole) {
  AddLine("888888888888888888", "2025-10-01 09:00");
  AddLine("700000000000000001", "2025-10-01 10:00");
  Company.Execute("update log_incasari_trendyol set order_number = '2000039595', "
                  "commission_invoice_serial_number = 'DDF2025000888888'");
  AddDoc("2025-09-20", "Cmd_C", "2000039595");
  AddDoc("2025-10-01", "Ch_INC", "888888888888888");
  Cauta();
  const wv::TGridTableView& view = *Window.LogGrid()->TableView;
  for (const wv::TLogField field : {wv::lfTransactionNo, wv::lfOrderNumber, wv::lfNrCh, wv::lfNrCmd,
                                    wv::lfCommissionInvoiceSerialNumber}) {
    const int column = wv::TLogTableModel::ColumnOfField(field);
    for (int row = 0; row < view.model()->rowCount(); ++row) {
      const QString text = view.model()->index(row, column).data().toString();
      EXPECT_GE(view.columnWidth(column), view.fontMetrics().horizontalAdvance(text) + 8)
          << wv::LogFieldInfo(field).Name << " " << text.toStdString();
    }
  }
}

TEST_F(ImportWindowTest, OpensEmptyAndCautaFillsTheGridAndTheNavigator) {
  EXPECT_EQ(Window.DateEditDataIncep()->Day(), Day(QDate::currentDate().addDays(-30)));
  EXPECT_EQ(Window.LogGrid()->VisibleCount(), 0);
  EXPECT_EQ(NavigatorText(), "Inregistrarea 0 din 0");
  AddLine("S1", "2025-10-01 09:00");
  AddLine("S2", "2025-10-02 09:00");
  Cauta();
  EXPECT_EQ(Shown(), "S1,S2");
  EXPECT_EQ(NavigatorText(), "Inregistrarea 1 din 2");
  EXPECT_TRUE(Errors.empty());
}

// Closing only hides: the rows stay, the date box starts over.
TEST_F(ImportWindowTest, ReopeningShowsTheSameWindowWithItsRows) {
  AddLine("S1", "2025-10-01 09:00");
  AddLine("S2", "2025-10-02 09:00");
  Cauta();
  Window.close();
  QDialog login;
  wv::TfMenuVarnolet menu;
  menu.SetCollaborators(&DmCon, &login, &Window);
  menu.ButtonVarnoletClick();
  menu.ButtonVarnoletClick();
  EXPECT_TRUE(Window.isVisible());
  EXPECT_EQ(Shown(), "S1,S2");
  EXPECT_EQ(Window.DateEditDataIncep()->Day(), Day(QDate::currentDate().addDays(-30)));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ImportWindowTest, CautaReReadsAndKeepsTheGridWhenTheServerIsLost) {
  AddLine("S1", "2025-10-01 09:00");
  Cauta();
  AddLine("S2", "2025-10-01 00:00");
  QTest::mouseClick(Window.ButtonCauta(), Qt::LeftButton);
  EXPECT_EQ(Shown(), "S2,S1");
  // The focus stays on the line it was on.
  EXPECT_EQ(NavigatorText(), "Inregistrarea 2 din 2");

  DmCon.conZud.SetDatabase(Company.Name() + "_missing");
  Cauta();
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("_missing"), std::string::npos) << Errors[0];
  EXPECT_EQ(Shown(), "S2,S1");
  const std::string stale = "Inregistrarea 2 din 2 - legatura cu serverul s-a pierdut: randurile "
                            "pot fi vechi; apasati \"Cauta\"";
  EXPECT_EQ(NavigatorText(), stale);
  // Another failure leaves the warning as it is; the next read clears it.
  Window.DateEditDataIncep()->setText("31.02.2025");
  QTest::mouseClick(Window.ButtonCauta(), Qt::LeftButton);
  EXPECT_EQ(Errors.back(), "Data de inceput \"31.02.2025\" nu este o data in formatul dd.mm.yyyy.");
  EXPECT_EQ(NavigatorText(), stale);
  DmCon.conZud.SetDatabase(Company.Name());
  Cauta();
  EXPECT_EQ(NavigatorText(), "Inregistrarea 2 din 2");
}

TEST_F(ImportWindowTest, DateBoxTakesADateTypedInTheShortFormat) {
  wv::TDateBox* box = Window.DateEditDataIncep();
  box->SetDay({2026, 11, 12});
  EXPECT_EQ(box->text(), "12.11.2026");
  EXPECT_GE(box->width(), box->sizeHint().width());
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "20.11.2026");
  EXPECT_EQ(box->Day(), (wv::TCalendarDay{2026, 11, 20}));
  // Typing that makes no date is refused as it is typed: a month of four digits, a letter, a
  // year of five digits.
  for (const auto& [at, typed] :
       std::vector<std::pair<int, const char*>>{{5, "10"}, {0, "x"}, {10, "1"}}) {
    box->setCursorPosition(at);
    QTest::keyClicks(box, typed);
    EXPECT_EQ(box->text(), "20.11.2026") << at << " " << typed;
  }

  // Emptied, the box takes typing, its calendar opens at today, and "Cauta" asks for a date.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  EXPECT_FALSE(Window.DataIncep().has_value());
  QTest::mouseClick(Window.ButtonCauta(), Qt::LeftButton);
  EXPECT_EQ(Errors, std::vector<std::string>{"Completati data de inceput."});
  box->CalendarButton->trigger();
  EXPECT_TRUE(box->Calendar->isVisible());
  EXPECT_EQ(box->Calendar->selectedDate(), QDate::currentDate());
  box->Calendar->hide();
  QTest::keyClicks(box, "1.10.25");
  EXPECT_EQ(box->Day(), (wv::TCalendarDay{2025, 10, 1}));
  box->CalendarButton->trigger();
  EXPECT_EQ(box->Calendar->selectedDate(), QDate(2025, 10, 1));
  emit box->Calendar->clicked(QDate(2025, 10, 3));
  EXPECT_FALSE(box->Calendar->isVisible());
  EXPECT_EQ(box->text(), "03.10.2025");
}

// The calendar, the standard buttons and the file dialog speak Romanian whatever the desk's
// language; a text Qt has that the program does not translate stays as Qt wrote it.
TEST(RomanianLanguage, CalendarButtonsAndFileDialog) {
  const QLocale saved;
  wv::InstallRomanianLanguage();
  const wv::TDateBox dateBox;
  EXPECT_EQ(dateBox.Calendar->locale().monthName(11).toStdString(), "noiembrie");
  EXPECT_EQ(dateBox.Calendar->locale().dayName(1).toStdString(), "luni");

  QMessageBox box(QMessageBox::Question, "t", "?",
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), "&Da");
  EXPECT_EQ(box.button(QMessageBox::No)->text().toStdString(), "&Nu");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), "Renunta");
  for (const auto& [mode, accept] : {std::pair{QFileDialog::AcceptOpen, "&Deschide"},
                                     std::pair{QFileDialog::AcceptSave, "&Salveaza"}}) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    const auto button = [&](const char* text) {
      for (const QPushButton* shown : dialog.findChildren<QPushButton*>())
        if (shown->text() == text)
          return true;
      return false;
    };
    EXPECT_TRUE(button(accept)) << accept;
    EXPECT_TRUE(button("Renunta"));
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName).toStdString(), "&Nume fisier:");
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn).toStdString(), "Cauta in:");
  }
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Untranslated text").toStdString(),
            "Untranslated text");
  QLocale::setDefault(saved);
}

TEST_F(ImportWindowTest, FilterRowSortingNavigatorEnterAndMemo) {
  AddLine("E10", "2025-10-01 09:00", "Sale", "EUR", "10", "prima\na doua linie");
  AddLine("T90", "2025-10-01 10:00", "Sale", "TRY", "90");
  AddLine("E30", "2025-10-01 11:00", "Return", "eur", "30", "alta");
  Cauta();
  EXPECT_EQ(Window.ErrInsZudMemo()->toPlainText(), "prima\na doua linie");

  QLineEdit* currency = Filter(wv::lfCurrency);
  const int column = wv::TLogTableModel::ColumnOfField(wv::lfCurrency);
  EXPECT_EQ(currency->x(), View()->horizontalHeader()->sectionViewportPosition(column));
  EXPECT_EQ(currency->width(), View()->columnWidth(column));
  QTest::keyClicks(currency, "Eu");
  EXPECT_EQ(Shown(), "E10,E30");
  EXPECT_EQ(NavigatorText(), "Inregistrarea 1 din 2");

  ClickHeader(wv::lfDebit);
  EXPECT_EQ(Shown(), "E10,E30");
  ClickHeader(wv::lfDebit);
  EXPECT_EQ(Shown(), "E30,E10");
  QTest::mouseClick(Window.LogGrid()->Navigator->ButtonFirst, Qt::LeftButton);
  EXPECT_EQ(Window.ErrInsZudMemo()->toPlainText(), "alta");
  QTest::mouseClick(Window.LogGrid()->Navigator->ButtonNext, Qt::LeftButton);
  EXPECT_EQ(NavigatorText(), "Inregistrarea 2 din 2");
  EXPECT_EQ(Window.ErrInsZudMemo()->toPlainText(), "prima\na doua linie");
  EXPECT_FALSE(Window.LogGrid()->Navigator->ButtonNext->isEnabled());

  View()->setCurrentIndex(View()->model()->index(0, 29));
  QTest::keyClick(View(), Qt::Key_Return);
  EXPECT_EQ(View()->currentIndex(), View()->model()->index(0, 30));
  QTest::keyClick(View(), Qt::Key_Enter);
  EXPECT_EQ(View()->currentIndex(), View()->model()->index(1, 0));

  currency->clear();
  EXPECT_EQ(Shown(), "T90,E30,E10");

  // The row indicator marks the focused row, and only that one.
  QHeaderView* indicator = View()->verticalHeader();
  const QImage picture = indicator->viewport()->grab().toImage();
  auto marked = [&](int row) {
    const int middle = indicator->sectionViewportPosition(row) + indicator->sectionSize(row) / 2;
    return qGray(picture.pixel(picture.width() / 2,
                               middle * picture.height() / indicator->viewport()->height())) < 64;
  };
  EXPECT_EQ(View()->currentIndex().row(), 2);
  EXPECT_FALSE(marked(0));
  EXPECT_TRUE(marked(2));
}

TEST_F(ImportWindowTest, WalkFollowsTheGridAndShowsItsProgress) {
  AddLine("E10", "2025-10-01 09:00", "Sale", "EUR", "10");
  AddLine("T90", "2025-10-01 10:00", "Sale", "TRY", "90");
  AddLine("E30", "2025-10-01 11:00", "Return", "EUR", "30");
  AddLine("E20", "2025-10-01 14:00", "Sale", "EUR", "20");
  Cauta();
  QTest::keyClicks(Filter(wv::lfCurrency), "eur");
  ClickHeader(wv::lfDebit);
  ClickHeader(wv::lfDebit);
  ASSERT_EQ(Shown(), "E30,E20,E10");

  std::vector<std::string> seen;
  QObject::connect(Window.ProgressBarImport(), &QProgressBar::valueChanged, [&] {
    const bool userMayReorder = Window.ButtonCauta()->isEnabled() ||
                                View()->horizontalHeader()->sectionsClickable() ||
                                Window.LogGrid()->FilterRow->isEnabled();
    const QProgressBar& bar = *Window.ProgressBarImport();
    const bool cut = bar.width() < bar.fontMetrics().horizontalAdvance(bar.text()) + 8;
    seen.push_back(bar.text().toStdString() + (userMayReorder ? " enabled" : "") +
                   (cut ? " cut" : ""));
  });
  // A click on the last row, made while the walk's opening re-read runs, waits in the queue;
  // the walk goes on from the top all the same and visits every row once.
  const int lastRow = View()->visualRect(View()->model()->index(2, 0)).center().y();
  QueueClick(View()->viewport(), QPoint(20, lastRow));
  QTest::mouseClick(Window.ButtonImportaToateIncasarile(), Qt::LeftButton);
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(Sent(), "E30/ana,E20/ana,E10/ana");
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Linia 0 din 3, incasari trimise: 0", "Linia 1 din 3, incasari trimise: 1",
                      "Linia 2 din 3, incasari trimise: 2", "Linia 3 din 3, incasari trimise: 3"}));
  EXPECT_FALSE(Window.ProgressBarImport()->isVisible());
  EXPECT_TRUE(Window.ButtonCauta()->isEnabled());
  // The walk says what it did: T90 is filtered out of the grid, so not counted.
  EXPECT_EQ(InformationBoxes,
            std::vector<std::string>{"Importul incasarilor in ZUD s-a incheiat.\n"
                                     "Incasari generate: 3\n"
                                     "Linii care aveau deja incasare: 0\n"
                                     "Linii de alt tip decat \"Sale\" sau \"Return\": 0\n"
                                     "Linii esuate: 0"});

  // The closing re-read shows the receipts; the current line is now refused.
  QTest::mouseClick(Window.LogGrid()->Navigator->ButtonFirst, Qt::LeftButton);
  QTest::mouseClick(Window.ButtonImportaIncasareaCurenta(), Qt::LeftButton);
  EXPECT_EQ(Errors, std::vector<std::string>{
                        "Incasarea este deja importata. DataCh=01.10.2025, NrCh=E30."});
}

TEST_F(ImportWindowTest, SecondClickOnTheCurrentLineWhileItIsSentSendsNothing) {
  AddLine("S1", "2025-10-01 09:00");
  Cauta();
  // The second click arrives while the first one's call runs.
  QueueClick(Window.ButtonImportaIncasareaCurenta(), QPoint(5, 5));
  QTest::mouseClick(Window.ButtonImportaIncasareaCurenta(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Sent(), "S1/ana");
  EXPECT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_TRUE(Window.ButtonImportaIncasareaCurenta()->isEnabled());
  ASSERT_EQ(InformationBoxes.size(), 1u);
  EXPECT_NE(InformationBoxes[0].find("\nIncasari generate: 1\n"), std::string::npos)
      << InformationBoxes[0];
}

TEST_F(ImportWindowTest, ImportsAWorkbookAndShowsItWhenItFails) {
  QTemporaryDir folder;
  const auto write = [&folder](const std::string& name, const std::string& bytes) {
    const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  const std::string wrong =
      write("Gresit.xlsx", wv::test::SettlementWorkbook({wv::test::Line("W1", "a")}, "Nr"));
  const std::string right =
      write("Raport.xlsx",
            wv::test::SettlementWorkbook({wv::test::Line("T1", "a"), wv::test::Line("T2", "b")}));
  std::optional<std::string> chosen;
  std::vector<std::string> informations;
  wv::TDialogHooks hooks;
  hooks.ErrorBox = [this](const std::string&, const std::string& text) { Errors.push_back(text); };
  hooks.InformationBox = [&informations](const std::string&, const std::string& text) {
    informations.push_back(text);
  };
  hooks.OpenFile = [&chosen] { return chosen; };
  wv::SetDialogHooks(hooks);

  QTest::mouseClick(Window.ButtonPreluareFisierExcel(), Qt::LeftButton);
  EXPECT_EQ(Errors, std::vector<std::string>{"Apasati butonul \"Cauta\""});
  Cauta();
  chosen = wrong;
  QTest::mouseClick(Window.ButtonPreluareFisierExcel(), Qt::LeftButton);
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_EQ(Errors[1], "Err -  Coloana A din fisier trebuie sa se numeasca \"Transaction No\"");
  EXPECT_TRUE(Window.WorkbookPanel()->isVisible());
  EXPECT_EQ(Window.WorkbookView()->Tabs()->count(), 1);
  EXPECT_EQ(Window.WorkbookView()->Table()->model()->index(1, 0).data().toString(), "W1");
  // The bottom panel takes its height from the grid: the memo stays above it.
  EXPECT_LT(Window.LogPanel()->geometry().bottom(), Window.WorkbookPanel()->y());
  EXPECT_TRUE(Window.LogPanel()->rect().contains(Window.ErrInsZudMemo()->geometry()));
  EXPECT_LT(Window.LogGrid()->geometry().bottom(), Window.ErrInsZudMemo()->y());

  QTest::mouseClick(Window.ButtonInchidePanel(), Qt::LeftButton);
  EXPECT_FALSE(Window.WorkbookPanel()->isVisible());
  EXPECT_EQ(Window.WorkbookView()->Tabs()->count(), 0);
  EXPECT_EQ(Window.WorkbookView()->Workbook().SheetCount(), 0);

  chosen = right;
  QTest::mouseClick(Window.ButtonPreluareFisierExcel(), Qt::LeftButton);
  EXPECT_EQ(Errors.size(), 2u);
  EXPECT_EQ(informations,
            std::vector<std::string>{"Fisierul Excel a fost preluat.\n\nLinii noi: 2\n"
                                     "Linii deja in jurnal: 0\nLinii completate: 0"});
  EXPECT_EQ(Shown(), "T1,T2");
  EXPECT_FALSE(Window.WorkbookPanel()->isVisible());
  EXPECT_EQ(Window.WorkbookView()->Tabs()->count(), 1);
}

// Each damaged download shows the message the command-line tool prints for it and leaves
// the log and the workbook view as they were.
TEST_F(ImportWindowTest, ADamagedDownloadShowsWhatIsWrongAndStoresNothing) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("Raport.xlsx").toStdString();
  wv::TDialogHooks hooks;
  hooks.ErrorBox = [this](const std::string&, const std::string& text) { Errors.push_back(text); };
  hooks.OpenFile = [&path]() -> std::optional<std::string> { return path; };
  wv::SetDialogHooks(hooks);
  AddLine("L1", "2025-10-01 09:00");
  Cauta();
  for (const wv::test::TDamagedDownload& download : wv::test::DamagedDownloads()) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << download.Bytes;
    Errors.clear();
    QTest::mouseClick(Window.ButtonPreluareFisierExcel(), Qt::LeftButton);
    EXPECT_EQ(Errors, std::vector<std::string>{download.Message}) << download.Name;
    EXPECT_FALSE(Window.WorkbookPanel()->isVisible()) << download.Name;
    // Emptied before the load, and left empty by it (with one empty sheet when it failed
    // while reading, as a failed load after emptying does).
    wv::TwbWorksheet* sheet = Window.WorkbookView()->Workbook().ActiveSheetAsTable();
    EXPECT_TRUE(sheet == nullptr || sheet->Rows().Count() == 0) << download.Name;
    EXPECT_EQ(Shown(), "L1") << download.Name;
  }
  wv::TPgQuery count(DmCon.conZud, "select count(*) as n from log_incasari_trendyol");
  count.Open();
  EXPECT_EQ(count.FieldByName("n").AsString(), "1");
}

// The window's fetch from the marketplace against the replay server: two sales of the last
// days, one per page. `Watch` runs each time the fetch lets the window handle its events,
// with the progress dialog while it shows.
class TrendyolFetchTest : public ImportWindowTest {
protected:
  wv::test::TReplayScenario Replay;
  std::vector<std::string> Informations;
  QTimer Watcher;

  void SetUp() override {
    ImportWindowTest::SetUp();
    wv::TDialogHooks hooks;
    hooks.ErrorBox = [this](const std::string&, const std::string& text) {
      Errors.push_back(text);
    };
    hooks.InformationBox = [this](const std::string&, const std::string& text) {
      Informations.push_back(text);
    };
    wv::SetDialogHooks(hooks);
    Company.Execute(wv::test::CredentialsRowSql(Replay.Credentials()));
    Watcher.setInterval(0);
  }

  void Fetch(nlohmann::json faults, const std::function<void(QProgressDialog&)>& watch) {
    const auto daysAgo = [](int days) {
      return QDateTime(QDate::currentDate().addDays(-days), QTime(12, 0), QTimeZone::utc())
          .toMSecsSinceEpoch();
    };
    Replay.Set({{"pageSize", 1},
                {"served", {{"settlements", {"Sale", "Return"}}}},
                {"faults", std::move(faults)},
                {"records",
                 {{"Sale",
                   {wv::test::SettlementItem("A1", daysAgo(2)),
                    wv::test::SettlementItem("A2", daysAgo(1))}}}}});
    QObject::connect(&Watcher, &QTimer::timeout, [this, watch] {
      if (auto* dialog = Window.findChild<QProgressDialog*>("ProgressPreluareTrendyol");
          dialog != nullptr && dialog->isVisible())
        watch(*dialog);
    });
    Watcher.start();
    const QDate start = QDate::currentDate().addDays(-3);
    Cauta(start.year(), start.month(), start.day());
    QTest::mouseClick(Window.ButtonPreluareTrendyol(), Qt::LeftButton);
    Watcher.stop();
  }

  std::string LogCount() {
    wv::TPgQuery query(DmCon.conZud, "select count(*) as n from log_incasari_trendyol");
    query.Open();
    return query.FieldByName("n").AsString();
  }
};

TEST_F(TrendyolFetchTest, StoresTheLinesFromTheStartDateAndReReadsTheGrid) {
  std::vector<std::string> seen;
  bool commandsDisabled = true;
  bool cancelWhileStoring = false;
  Fetch(nlohmann::json::array(), [&](QProgressDialog& dialog) {
    if (seen.empty() || seen.back() != dialog.labelText().toStdString())
      seen.push_back(dialog.labelText().toStdString());
    // Once the lines are sent, cancelling could no longer undo them.
    if (dialog.labelText().startsWith("Se salveaza"))
      cancelWhileStoring = cancelWhileStoring || !dialog.findChildren<QPushButton*>().isEmpty();
    commandsDisabled = commandsDisabled && !Window.ButtonPreluareTrendyol()->isEnabled() &&
                       !Window.ButtonCauta()->isEnabled();
  });
  EXPECT_TRUE(Errors.empty()) << Errors.front();
  ASSERT_EQ(Informations.size(), 1u);
  EXPECT_EQ(Informations[0].rfind("Decontarile Trendyol au fost preluate.\n\nLinii noi: 2\n", 0),
            0u)
      << Informations[0];
  EXPECT_EQ(Shown(), "A1,A2");
  EXPECT_EQ(LogCount(), "2");
  // One window of days, the two sales on a page each, then the returns' empty page (the
  // storefront serves no other type, and has no other-financials service).
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Se preiau decontarile de la Trendyol...",
                      "Fereastra 1 din 1 (Sale), pagina 1 din 2\nLinii preluate: 1",
                      "Fereastra 1 din 1 (Sale), pagina 2 din 2\nLinii preluate: 2",
                      "Fereastra 1 din 1 (Return), pagina 1 din 1\nLinii preluate: 2",
                      "Se salveaza 2 linii in baza de date..."}));
  EXPECT_FALSE(cancelWhileStoring);
  EXPECT_TRUE(commandsDisabled);
  EXPECT_TRUE(Window.ButtonPreluareTrendyol()->isEnabled());
  EXPECT_EQ(Window.findChild<QProgressDialog*>("ProgressPreluareTrendyol"), nullptr);
}

TEST_F(TrendyolFetchTest, CancelDuringTheMarketplacesPauseStoresNothing) {
  AddLine("S1", "2025-10-01 09:00");
  // The service asks for a pause of 100 seconds before the first page.
  const auto start = std::chrono::steady_clock::now();
  Fetch(nlohmann::json::array({nlohmann::json{{"status", 429}, {"retryAfter", 100}}}),
        [](QProgressDialog& dialog) {
          if (dialog.labelText().contains("pauza de 100 s"))
            QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
        });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_TRUE(Informations.empty());
  EXPECT_EQ(LogCount(), "1");
  EXPECT_TRUE(Window.ButtonPreluareTrendyol()->isEnabled());
  EXPECT_EQ(Window.findChild<QProgressDialog*>("ProgressPreluareTrendyol"), nullptr);
}

TEST_F(TrendyolFetchTest, AFailureShowsItsMessageAndStoresNothing) {
  Fetch(nlohmann::json::array({nlohmann::json{{"status", 401}}}), [](QProgressDialog&) {});
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("HTTP 401"), std::string::npos) << Errors[0];
  EXPECT_TRUE(Informations.empty());
  EXPECT_EQ(LogCount(), "0");
  EXPECT_TRUE(Window.ButtonPreluareTrendyol()->isEnabled());
  EXPECT_EQ(Window.findChild<QProgressDialog*>("ProgressPreluareTrendyol"), nullptr);
}

// A workbook import whose server call takes 0.6 s (a trigger sleeps before the lines are
// inserted). `Watch` runs each time the import lets the window handle its events, with the
// progress dialog while it shows.
class SlowImportTest : public ImportWindowTest {
protected:
  std::vector<std::string> Informations;
  QTimer Watcher;
  QTemporaryDir Folder;

  void SetUp() override {
    ImportWindowTest::SetUp();
    Company.Execute("create function test_slow() returns trigger language plpgsql as $$ begin "
                    "  perform pg_sleep(0.6); return null; end $$;"
                    "create trigger test_slow before insert on log_incasari_trendyol "
                    "  for each statement execute function test_slow();");
    const std::string path = Folder.filePath("Raport.xlsx").toStdString();
    std::ofstream(path, std::ios::binary) << wv::test::SettlementWorkbook(
        {wv::test::Line("T1", "a"), wv::test::Line("T2", "b"), wv::test::Line("T3", "c")});
    wv::TDialogHooks hooks;
    hooks.ErrorBox = [this](const std::string&, const std::string& text) {
      Errors.push_back(text);
    };
    hooks.InformationBox = [this](const std::string&, const std::string& text) {
      Informations.push_back(text);
    };
    hooks.OpenFile = [path] { return std::optional<std::string>(path); };
    wv::SetDialogHooks(hooks);
    Watcher.setInterval(0);
  }

  void Import(const std::function<void(QProgressDialog&)>& watch) {
    QObject::connect(&Watcher, &QTimer::timeout, [this, watch] {
      if (auto* dialog = Window.findChild<QProgressDialog*>("ProgressPreluareFisierExcel");
          dialog != nullptr && dialog->isVisible())
        watch(*dialog);
    });
    Watcher.start();
    QTest::mouseClick(Window.ButtonPreluareFisierExcel(), Qt::LeftButton);
    Watcher.stop();
  }
};

TEST_F(SlowImportTest, TheWindowSaysWhatTheImportDoesAndTakesNoInputMeanwhile) {
  AddLine("S1", "2025-10-01 09:00");
  Cauta();
  // Keys typed into the window reach its date box while nothing else is open.
  Window.activateWindow();
  Window.DateEditDataIncep()->setFocus();
  const QString date = Window.DateEditDataIncep()->text();
  QTest::keyClick(Window.windowHandle(), Qt::Key_End);
  QTest::keyClick(Window.windowHandle(), Qt::Key_Backspace);
  ASSERT_EQ(Window.DateEditDataIncep()->text(), date.chopped(1));
  Window.DateEditDataIncep()->setText(date);

  std::vector<std::string> seen;
  int readUpTo = -1;
  int preparedUpTo = -1;
  int storingTurns = 0;
  bool escaped = false;
  Import([&](QProgressDialog& dialog) {
    const std::string text = dialog.labelText().toStdString();
    if (seen.empty() || seen.back() != text)
      seen.push_back(text);
    if (seen.size() == 1)
      readUpTo = std::max(readUpTo, dialog.value());
    if (seen.size() == 2)
      preparedUpTo = std::max(preparedUpTo, dialog.value());
    if (text.starts_with("Se salveaza") && ++storingTurns == 2) {
      // A key and a click on the window, and Escape and closing on the dialog itself.
      QTest::keyClick(Window.windowHandle(), '9');
      QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {},
                        Window.ButtonCauta()->mapTo(&Window, QPoint(5, 5)));
      QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
      dialog.close();
      escaped = true;
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Se citeste fisierul Excel...",
                                            "Se pregatesc liniile fisierului pentru trimitere...",
                                            "Se salveaza 3 linii in baza de date...",
                                            "Se reciteste jurnalul de incasari..."}));
  EXPECT_EQ(readUpTo, 100);
  EXPECT_EQ(preparedUpTo, 100);
  // The server's 0.6 s passed in slices that handed the window its events.
  EXPECT_GE(storingTurns, 3);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(Window.DateEditDataIncep()->text(), date);
  EXPECT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(Informations,
            std::vector<std::string>{"Fisierul Excel a fost preluat.\n\nLinii noi: 3\n"
                                     "Linii deja in jurnal: 0\nLinii completate: 0"});
  EXPECT_EQ(Shown(), "S1,T1,T2,T3");
  EXPECT_EQ(Window.findChild<QProgressDialog*>("ProgressPreluareFisierExcel"), nullptr);
  EXPECT_TRUE(Window.ButtonPreluareFisierExcel()->isEnabled());
}

// The server ends the session while it stores the lines: the loss is reported as without
// the dialog, and nothing is stored.
TEST_F(SlowImportTest, AConnectionLostWhileStoringIsReportedAndStoresNothing) {
  AddLine("S1", "2025-10-01 09:00");
  Cauta();
  // Ended while the server works on the lines (its trigger sleeps), whichever turn of the
  // wait that falls on.
  Import([&](QProgressDialog& dialog) {
    if (dialog.labelText().startsWith("Se salveaza"))
      Company.Execute("select pg_terminate_backend(pid) from pg_stat_activity "
                      "where datname = current_database() and pid <> pg_backend_pid() "
                      "and wait_event = 'PgSleep'");
  });
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0].rfind("Err - Legatura cu serverul de baze de date s-a pierdut. Mesajul "
                            "primit: \"",
                            0),
            0u)
      << Errors[0];
  EXPECT_TRUE(Informations.empty());
  EXPECT_TRUE(Window.WorkbookPanel()->isVisible());
  EXPECT_EQ(Window.findChild<QProgressDialog*>("ProgressPreluareFisierExcel"), nullptr);
  // The server may have stored the lines before the session ended: the grid says it may be
  // out of date until it is read again.
  EXPECT_EQ(NavigatorText(), "Inregistrarea 1 din 1 - legatura cu serverul s-a pierdut: randurile "
                             "pot fi vechi; apasati \"Cauta\"");
  Cauta();
  EXPECT_EQ(NavigatorText(), "Inregistrarea 1 din 1");
  EXPECT_EQ(Shown(), "S1");
}

} // namespace
