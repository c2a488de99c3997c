#include "u_fVarnolet.h"

#include "Anchors.h"
#include "ConnectionLost.h"
#include "DateBox.h"
#include "Dialogs.h"
#include "Exception.h"
#include "FitRow.h"
#include "GridNavigator.h"
#include "GridTableView.h"
#include "LogGrid.h"
#include "LogRows.h"
#include "MarketplaceFetchProgress.h"
#include "NamedButton.h"
#include "PgValue.h"
#include "ReconciliationWindow.h"
#include "SettlementImportProgress.h"
#include "SpreadSheetView.h"
#include "u_dmCon.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace wv {
namespace {

// Client area of the window, and of the log panel while the bottom panel shows.
constexpr int FormWidth = 1284;
constexpr int FormHeight = 711;
constexpr int WorkbookPanelHeight = 281;

// Room the group box keeps right of its last control, as designed.
constexpr int GroupBoxRightMargin = 7;
// The memo shows this many lines of a row's note.
constexpr int MemoLines = 2;
// Room below the last line, so that two lines need no scroll bar.
constexpr int MemoSlack = 4;

QLabel* Label(const QString& text, QWidget* parent, const char* name, QPoint place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(place);
  label->adjustSize();
  return label;
}

} // namespace

TfVarnolet::TfVarnolet(TdmCon& dmCon, QWidget* parent)
    : QWidget(parent),
      LogSession(dmCon.conZud,
                 {[this](const TPgQuery& rows) { LogGrid->Model().SetRows(TLogRows::Read(rows)); },
                  [this](bool stale) { LogGrid->Navigator->SetStale(stale); }}),
      ReceiptGeneration(dmCon.conZud, dmCon.glUser, LogSession),
      SettlementImport(dmCon.conZud, LogSession, *this), FConnection(dmCon.conZud),
      FStyleSheet(ClassicGridStyleSheet()) {
  setObjectName("fVarnolet");
  setWindowTitle("fVarnolet");
  setFont(QFont("Segoe UI", 9));
  resize(FormWidth, FormHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Controls are placed as designed, with the bottom panel showing; anchoring then keeps
  // their distances to the edges as the panel grows and shrinks.
  LogPanel = new QFrame(this);
  LogPanel->setObjectName("LogPanel");
  LogPanel->resize(FormWidth, FormHeight - WorkbookPanelHeight);
  layout->addWidget(LogPanel, 1);

  TitleLabel = Label("Varnolet", LogPanel, "TitleLabel", {8, 8});
  TitleLabel->setFont(QFont("Segoe UI", 12, QFont::Bold));
  TitleLabel->setStyleSheet("color: red;");
  TitleLabel->adjustSize();

  SearchGroup = new QGroupBox("Vizualizare incasari (transaction_date)", LogPanel);
  SearchGroup->setObjectName("SearchGroup");
  SearchGroup->setGeometry(8, 31, 281, 45);
  // The frame runs through the middle of the caption, so the controls placed inside it at
  // their designed offsets sit within the frame.
  SearchGroup->setStyleSheet(
      "QGroupBox#SearchGroup { border: 1px solid #b8b8b8; border-radius: 3px; margin-top: 7px; }"
      "QGroupBox#SearchGroup::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }");
  StartDateLabel = Label("Incepand cu data", SearchGroup, "StartDateLabel", {7, 19});
  DateEditDataIncep = new TDateBox(SearchGroup);
  DateEditDataIncep->setObjectName("DateEditDataIncep");
  DateEditDataIncep->setGeometry(104, 16, 89, 21);
  ButtonCauta = NamedButton("Cauta", SearchGroup, "ButtonCauta", {199, 14, 75, 25});

  ButtonPreluareFisierExcel = NamedButton("Preluare fisier Excel cu incasari", LogPanel,
                                          "ButtonPreluareFisierExcel", {304, 45, 217, 25});
  ButtonPreluareTrendyol =
      NamedButton("Preluare din Trendyol", LogPanel, "ButtonPreluareTrendyol", {536, 45, 140, 25});
  ButtonImportaIncasareaCurenta = NamedButton("Importa incasarea curenta in ZUD", LogPanel,
                                              "ButtonImportaIncasareaCurenta", {691, 45, 200, 25});
  ButtonImportaToateIncasarile = NamedButton("Importa toate incasarile in ZUD", LogPanel,
                                             "ButtonImportaToateIncasarile", {907, 45, 200, 25});
  ButtonReconciliere =
      NamedButton("Reconciliere", LogPanel, "ButtonReconciliere", {1199, 4, 75, 25});
  ProgressBarImport = new QProgressBar(LogPanel);
  ProgressBarImport->setObjectName("ProgressBarImport");
  ProgressBarImport->setGeometry(1123, 47, 151, 21);
  ProgressBarImport->hide();

  LogGrid = new TLogGrid(FStyleSheet, LogPanel);
  LogGrid->setGeometry(8, 82, 1267, 312);
  ErrInsZudLabel = Label("err_ins_zud", LogPanel, "ErrInsZudLabel", {9, 401});
  ErrInsZudMemo = new QPlainTextEdit(LogPanel);
  ErrInsZudMemo->setObjectName("ErrInsZudMemo");
  ErrInsZudMemo->setReadOnly(true);
  ErrInsZudMemo->setGeometry(78, 398, 1197, 27);
  PlaceForTheFonts();
  Anchor(ButtonReconciliere, TAnchor::Top | TAnchor::Right);
  Anchor(LogGrid, TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom);
  Anchor(ErrInsZudLabel, TAnchor::Left | TAnchor::Bottom);
  Anchor(ErrInsZudMemo, TAnchor::Left | TAnchor::Right | TAnchor::Bottom);

  WorkbookPanel = new QFrame(this);
  WorkbookPanel->setObjectName("WorkbookPanel");
  WorkbookPanel->setFixedHeight(WorkbookPanelHeight);
  WorkbookPanel->resize(FormWidth, WorkbookPanelHeight);
  ButtonInchidePanel = NamedButton("Inchide", WorkbookPanel, "ButtonInchidePanel", {8, 3, 75, 26});
  WorkbookView = new TSpreadSheetView(WorkbookPanel);
  WorkbookView->setObjectName("WorkbookView");
  WorkbookView->setGeometry(8, 32, 1267, 246);
  Anchor(WorkbookView, TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom);
  layout->addWidget(WorkbookPanel);
  WorkbookPanel->hide();

  connect(ButtonCauta, &QPushButton::clicked, this, &TfVarnolet::ButtonCautaClick);
  connect(ButtonPreluareFisierExcel, &QPushButton::clicked, this,
          &TfVarnolet::ButtonPreluareFisierExcelClick);
  connect(ButtonPreluareTrendyol, &QPushButton::clicked, this,
          &TfVarnolet::ButtonPreluareTrendyolClick);
  connect(ButtonImportaIncasareaCurenta, &QPushButton::clicked, this,
          &TfVarnolet::ButtonImportaIncasareaCurentaClick);
  connect(ButtonImportaToateIncasarile, &QPushButton::clicked, this,
          &TfVarnolet::ButtonImportaToateIncasarileClick);
  connect(ButtonInchidePanel, &QPushButton::clicked, this, &TfVarnolet::ButtonInchidePanelClick);
  connect(ButtonReconciliere, &QPushButton::clicked, this, &TfVarnolet::ButtonReconciliereClick);
  connect(LogGrid, &TLogGrid::FocusedRowChanged, this, &TfVarnolet::ShowFocusedRow);
}

void TfVarnolet::PlaceForTheFonts() {
  // The layout was made for the Windows fonts. Where the fonts the program gets are wider,
  // a control grows to its text and the controls right of it move along; where every text
  // fits, nothing moves.
  FitRow({StartDateLabel, DateEditDataIncep, ButtonCauta});
  SearchGroup->resize(std::max({SearchGroup->width(), SearchGroup->minimumSizeHint().width(),
                                ButtonCauta->geometry().right() + 1 + GroupBoxRightMargin}),
                      SearchGroup->height());
  const int barRight = ProgressBarImport->geometry().right();
  FitRow({SearchGroup, ButtonPreluareFisierExcel, ButtonPreluareTrendyol,
          ButtonImportaIncasareaCurenta, ButtonImportaToateIncasarile, ProgressBarImport});
  // The progress bar gives back what the buttons took, to end where it was placed.
  QRect bar = ProgressBarImport->geometry();
  bar.setRight(std::max(barRight, bar.left() + ProgressBarImport->minimumSizeHint().width()));
  ProgressBarImport->setGeometry(bar);
  FProgressBarPlace = bar;

  // The reconciliation's button keeps to the right edge.
  const int reconcileWidth =
      std::max(ButtonReconciliere->width(), ButtonReconciliere->sizeHint().width());
  ButtonReconciliere->setGeometry(ButtonReconciliere->geometry().right() + 1 - reconcileWidth,
                                  ButtonReconciliere->y(), reconcileWidth,
                                  ButtonReconciliere->height());

  // The memo shows two whole lines of a note; the grid above it gives up the room.
  const QMargins frame = ErrInsZudMemo->contentsMargins();
  const int memoHeight =
      std::max(ErrInsZudMemo->height(),
               MemoLines * ErrInsZudMemo->fontMetrics().lineSpacing() +
                   2 * static_cast<int>(ErrInsZudMemo->document()->documentMargin()) + frame.top() +
                   frame.bottom() + MemoSlack);
  const int grow = memoHeight - ErrInsZudMemo->height();
  ErrInsZudMemo->setGeometry(ErrInsZudMemo->x(), ErrInsZudMemo->y() - grow, ErrInsZudMemo->width(),
                             memoHeight);
  ErrInsZudLabel->move(ErrInsZudLabel->x(), ErrInsZudLabel->y() - grow);
  LogGrid->resize(LogGrid->width(), LogGrid->height() - grow);
}

TfVarnolet::~TfVarnolet() = default;

void TfVarnolet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous())
    FormShow();
}

void TfVarnolet::FormShow() {
  DateEditDataIncep->SetDay(AddDays(LocalToday(), -30));
}

std::optional<TCalendarDay> TfVarnolet::DataIncep() const {
  if (DateEditDataIncep->IsEmpty())
    return std::nullopt;
  const std::optional<TCalendarDay> day = DateEditDataIncep->Day();
  if (!day)
    throw Exception("Data de inceput \"" + DateEditDataIncep->text().trimmed().toStdString() +
                    "\" nu este o data in formatul " + FormatSettings().ShortDateFormat);
  return day;
}

TCalendarDay TfVarnolet::RequiredDataIncep() const {
  const std::optional<TCalendarDay> date = DataIncep();
  if (!date)
    throw Exception("Completati data de inceput");
  return *date;
}

void TfVarnolet::ButtonCautaClick() {
  RunCommand([this] {
    LogSession.SetDataIncep(RequiredDataIncep());
    LogSession.Read();
  });
}

void TfVarnolet::RunOnLog(const std::function<void()>& handler) {
  RunHandler([&] {
    try {
      handler();
    } catch (const std::exception& error) {
      if (IsConnectionLost(error))
        LogSession.MarkStale();
      throw;
    }
  });
}

void TfVarnolet::RunCommand(const std::function<void()>& command) {
  SetCommandsEnabled(false);
  RunOnLog(command);
  // Clicks made while the command ran are handled now, while the commands are still
  // disabled: a second click on a button must not run it again on the log it just changed.
  QApplication::processEvents();
  SetCommandsEnabled(true);
}

void TfVarnolet::ButtonImportaIncasareaCurentaClick() {
  RunCommand([this] { ReceiptGeneration.ImportCurrent(*LogGrid); });
}

void TfVarnolet::ButtonImportaToateIncasarileClick() {
  // The window handles clicks and keys between the calls, but the commands, the grid's
  // sorting and its filter stay disabled (RunCommand): the rows keep their order and the
  // count shown stays true.
  RunCommand([this] {
    ReceiptGeneration.ImportAll(
        *LogGrid,
        [this](int walked, int sent, int counted) { ShowProgress(walked, sent, counted); },
        [] { QApplication::processEvents(); });
  });
  ProgressBarImport->hide();
  ProgressBarImport->setGeometry(FProgressBarPlace);
}

void TfVarnolet::ShowProgress(int walked, int sent, int counted) {
  const QString text =
      QString("Linia %1 din %2, incasari trimise: %3").arg(walked).arg(counted).arg(sent);
  ProgressBarImport->setFormat(text);
  // The bar says it whole: it takes, to its left, the room of the import buttons, which the
  // walk keeps disabled, as far as its text needs; back in its place when the walk ends.
  QRect bar = FProgressBarPlace;
  const int needed = ProgressBarImport->fontMetrics().horizontalAdvance(text) + 24;
  if (needed > bar.width())
    bar.setLeft(std::max(ButtonImportaIncasareaCurenta->x(), bar.right() + 1 - needed));
  ProgressBarImport->setGeometry(bar);
  ProgressBarImport->raise();
  ProgressBarImport->setRange(0, counted);
  ProgressBarImport->setValue(walked);
  ProgressBarImport->show();
  // Painted now, without handling input: before the first call nothing may move the focus.
  ProgressBarImport->repaint();
}

void TfVarnolet::SetCommandsEnabled(bool enabled) {
  for (QPushButton* button :
       {ButtonCauta, ButtonPreluareFisierExcel, ButtonPreluareTrendyol,
        ButtonImportaIncasareaCurenta, ButtonImportaToateIncasarile, ButtonReconciliere})
    button->setEnabled(enabled);
  LogGrid->SetOrderAndFilterEnabled(enabled);
  // The reconciliation makes receipts and moves the log grid's focus: not while a command
  // here changes the log or walks the grid.
  if (FReconciliation != nullptr)
    FReconciliation->setEnabled(enabled);
}

void TfVarnolet::ButtonPreluareFisierExcelClick() {
  RunCommand([this] { SettlementImport.Execute(); });
}

void TfVarnolet::ButtonPreluareTrendyolClick() {
  RunCommand([this] {
    TMarketplaceFetchProgress progress(this, [this] { return RequiredDataIncep(); });
    TMarketplaceFetch(FConnection, LogSession, progress, progress.Clock()).Execute(LocalToday());
  });
}

TwbWorkbook& TfVarnolet::Workbook() {
  return WorkbookView->Workbook();
}

void TfVarnolet::WorkbookChanged() {
  WorkbookView->Refresh();
}

void TfVarnolet::ClearWorkbook() {
  WorkbookView->ClearAll();
}

void TfVarnolet::ShowWorkbookPanel() {
  WorkbookPanel->show();
}

void TfVarnolet::ShowBusy(bool busy) {
  if (busy)
    FImportProgress = std::make_unique<TSettlementImportProgress>(this);
  else
    FImportProgress.reset();
}

void TfVarnolet::ShowImportStep(const TSettlementImportStep& step) {
  if (FImportProgress)
    FImportProgress->Show(step);
}

void TfVarnolet::ButtonInchidePanelClick() {
  WorkbookPanel->hide();
  WorkbookView->ClearAll();
}

void TfVarnolet::ShowFocusedRow(int row) {
  ErrInsZudMemo->setPlainText(row < 0 ? QString() : LogGrid->Model().Rows().Text(row, lfErrInsZud));
}

void TfVarnolet::ButtonReconciliereClick() {
  if (FReconciliation == nullptr) {
    FReconciliation = new TReconciliationWindow(FConnection, ReceiptGeneration, FStyleSheet, this);
    connect(FReconciliation, &TReconciliationWindow::LineChosen, this, &TfVarnolet::ShowLogLine);
    connect(FReconciliation, &TReconciliationWindow::ReceiptsGenerated, this, [this] {
      if (LogSession.IsRead())
        RunOnLog([this] { LogSession.Read(); });
    });
    connect(FReconciliation, &TReconciliationWindow::CommandRunning, this,
            [this](bool running) { SetCommandsEnabled(!running); });
  }
  FReconciliation->show();
  FReconciliation->raise();
  FReconciliation->activateWindow();
  FReconciliation->ButtonCalculeazaClick();
}

void TfVarnolet::ShowLogLine(const std::string& transactionDate, const QString& transactionNo) {
  RunCommand([&] {
    if (LogGrid->FocusLine(transactionDate, transactionNo))
      return;
    // Not among the rows read: read the log from the line's day.
    const TCalendarDay day = CalendarDayOf(PgDateTimeOf(transactionDate));
    DateEditDataIncep->SetDay(day);
    LogSession.SetDataIncep(day);
    LogSession.Read();
    if (!LogGrid->FocusLine(transactionDate, transactionNo))
      throw Exception("Linia " + transactionNo.toStdString() + " din " + transactionDate +
                      " nu mai este in log");
  });
  raise();
  activateWindow();
  LogGrid->TableView->setFocus();
}

} // namespace wv
