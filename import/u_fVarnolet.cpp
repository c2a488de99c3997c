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
    : QWidget(parent), FConnection(dmCon.conZud),
      FLogSession(dmCon.conZud, {[this](const TPgQuery& rows) {
                                   FLogGrid->Model().SetRows(TLogRows::Read(rows));
                                 },
                                 [this](bool stale) { FLogGrid->Navigator->SetStale(stale); }}),
      FReceiptGeneration(dmCon.conZud, dmCon.glUser, FLogSession),
      FSettlementImport(dmCon.conZud, FLogSession, *this), FStyleSheet(ClassicGridStyleSheet()) {
  setObjectName("fVarnolet");
  setWindowTitle("fVarnolet");
  setFont(QFont("Segoe UI", 9));
  resize(FormWidth, FormHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Controls are placed as designed, with the bottom panel showing; anchoring then keeps
  // their distances to the edges as the panel grows and shrinks.
  FLogPanel = new QFrame(this);
  FLogPanel->setObjectName("FLogPanel");
  FLogPanel->resize(FormWidth, FormHeight - WorkbookPanelHeight);
  layout->addWidget(FLogPanel, 1);

  FTitleLabel = Label("Varnolet", FLogPanel, "FTitleLabel", {8, 8});
  FTitleLabel->setFont(QFont("Segoe UI", 12, QFont::Bold));
  FTitleLabel->setStyleSheet("color: red;");
  FTitleLabel->adjustSize();

  FSearchGroup = new QGroupBox("Vizualizare incasari (transaction_date)", FLogPanel);
  FSearchGroup->setObjectName("FSearchGroup");
  FSearchGroup->setGeometry(8, 31, 281, 45);
  // The frame runs through the middle of the caption, so the controls placed inside it at
  // their designed offsets sit within the frame.
  FSearchGroup->setStyleSheet(
      "QGroupBox#FSearchGroup { border: 1px solid #b8b8b8; border-radius: 3px; margin-top: 7px; }"
      "QGroupBox#FSearchGroup::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }");
  FStartDateLabel = Label("Incepand cu data", FSearchGroup, "FStartDateLabel", {7, 19});
  FDateEditDataIncep = new TDateBox(FSearchGroup);
  FDateEditDataIncep->setObjectName("FDateEditDataIncep");
  FDateEditDataIncep->setGeometry(104, 16, 89, 21);
  FButtonCauta = NamedButton("Cauta", FSearchGroup, "FButtonCauta", {199, 14, 75, 25});

  FButtonPreluareFisierExcel = NamedButton("Preluare fisier Excel cu incasari", FLogPanel,
                                           "FButtonPreluareFisierExcel", {304, 45, 217, 25});
  FButtonPreluareTrendyol = NamedButton("Preluare din Trendyol", FLogPanel,
                                        "FButtonPreluareTrendyol", {536, 45, 140, 25});
  FButtonImportaIncasareaCurenta =
      NamedButton("Importa incasarea curenta in ZUD", FLogPanel, "FButtonImportaIncasareaCurenta",
                  {691, 45, 200, 25});
  FButtonImportaToateIncasarile = NamedButton("Importa toate incasarile in ZUD", FLogPanel,
                                              "FButtonImportaToateIncasarile", {907, 45, 200, 25});
  FButtonReconciliere =
      NamedButton("Reconciliere", FLogPanel, "FButtonReconciliere", {1199, 4, 75, 25});
  FProgressBarImport = new QProgressBar(FLogPanel);
  FProgressBarImport->setObjectName("FProgressBarImport");
  FProgressBarImport->setGeometry(1123, 47, 151, 21);
  FProgressBarImport->hide();

  FLogGrid = new TLogGrid(FStyleSheet, FLogPanel);
  FLogGrid->setGeometry(8, 82, 1267, 312);
  FErrInsZudLabel = Label("err_ins_zud", FLogPanel, "FErrInsZudLabel", {9, 401});
  FErrInsZudMemo = new QPlainTextEdit(FLogPanel);
  FErrInsZudMemo->setObjectName("FErrInsZudMemo");
  FErrInsZudMemo->setReadOnly(true);
  FErrInsZudMemo->setGeometry(78, 398, 1197, 27);
  PlaceForTheFonts();
  Anchor(FButtonReconciliere, TAnchor::Top | TAnchor::Right);
  Anchor(FLogGrid, TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom);
  Anchor(FErrInsZudLabel, TAnchor::Left | TAnchor::Bottom);
  Anchor(FErrInsZudMemo, TAnchor::Left | TAnchor::Right | TAnchor::Bottom);

  FWorkbookPanel = new QFrame(this);
  FWorkbookPanel->setObjectName("FWorkbookPanel");
  FWorkbookPanel->setFixedHeight(WorkbookPanelHeight);
  FWorkbookPanel->resize(FormWidth, WorkbookPanelHeight);
  FButtonInchidePanel =
      NamedButton("Inchide", FWorkbookPanel, "FButtonInchidePanel", {8, 3, 75, 26});
  FWorkbookView = new TSpreadSheetView(FWorkbookPanel);
  FWorkbookView->setObjectName("FWorkbookView");
  FWorkbookView->setGeometry(8, 32, 1267, 246);
  Anchor(FWorkbookView, TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom);
  layout->addWidget(FWorkbookPanel);
  FWorkbookPanel->hide();

  connect(FButtonCauta, &QPushButton::clicked, this, &TfVarnolet::ButtonCautaClick);
  connect(FButtonPreluareFisierExcel, &QPushButton::clicked, this,
          &TfVarnolet::ButtonPreluareFisierExcelClick);
  connect(FButtonPreluareTrendyol, &QPushButton::clicked, this,
          &TfVarnolet::ButtonPreluareTrendyolClick);
  connect(FButtonImportaIncasareaCurenta, &QPushButton::clicked, this,
          &TfVarnolet::ButtonImportaIncasareaCurentaClick);
  connect(FButtonImportaToateIncasarile, &QPushButton::clicked, this,
          &TfVarnolet::ButtonImportaToateIncasarileClick);
  connect(FButtonInchidePanel, &QPushButton::clicked, this, &TfVarnolet::ButtonInchidePanelClick);
  connect(FButtonReconciliere, &QPushButton::clicked, this, &TfVarnolet::ButtonReconciliereClick);
  connect(FLogGrid, &TLogGrid::FocusedRowChanged, this, &TfVarnolet::ShowFocusedRow);
}

void TfVarnolet::PlaceForTheFonts() {
  // The layout was made for the Windows fonts. Where the fonts the program gets are wider,
  // a control grows to its text and the controls right of it move along; where every text
  // fits, nothing moves.
  FitRow({FStartDateLabel, FDateEditDataIncep, FButtonCauta});
  FSearchGroup->resize(std::max({FSearchGroup->width(), FSearchGroup->minimumSizeHint().width(),
                                 FButtonCauta->geometry().right() + 1 + GroupBoxRightMargin}),
                       FSearchGroup->height());
  const int barRight = FProgressBarImport->geometry().right();
  FitRow({FSearchGroup, FButtonPreluareFisierExcel, FButtonPreluareTrendyol,
          FButtonImportaIncasareaCurenta, FButtonImportaToateIncasarile, FProgressBarImport});
  // The progress bar gives back what the buttons took, to end where it was placed.
  QRect bar = FProgressBarImport->geometry();
  bar.setRight(std::max(barRight, bar.left() + FProgressBarImport->minimumSizeHint().width()));
  FProgressBarImport->setGeometry(bar);
  FProgressBarPlace = bar;

  // The reconciliation's button keeps to the right edge.
  const int reconcileWidth =
      std::max(FButtonReconciliere->width(), FButtonReconciliere->sizeHint().width());
  FButtonReconciliere->setGeometry(FButtonReconciliere->geometry().right() + 1 - reconcileWidth,
                                   FButtonReconciliere->y(), reconcileWidth,
                                   FButtonReconciliere->height());

  // The memo shows two whole lines of a note; the grid above it gives up the room.
  const QMargins frame = FErrInsZudMemo->contentsMargins();
  const int memoHeight =
      std::max(FErrInsZudMemo->height(),
               MemoLines * FErrInsZudMemo->fontMetrics().lineSpacing() +
                   2 * static_cast<int>(FErrInsZudMemo->document()->documentMargin()) +
                   frame.top() + frame.bottom() + MemoSlack);
  const int grow = memoHeight - FErrInsZudMemo->height();
  FErrInsZudMemo->setGeometry(FErrInsZudMemo->x(), FErrInsZudMemo->y() - grow,
                              FErrInsZudMemo->width(), memoHeight);
  FErrInsZudLabel->move(FErrInsZudLabel->x(), FErrInsZudLabel->y() - grow);
  FLogGrid->resize(FLogGrid->width(), FLogGrid->height() - grow);
}

TfVarnolet::~TfVarnolet() = default;

void TfVarnolet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous())
    FormShow();
}

void TfVarnolet::FormShow() {
  FDateEditDataIncep->SetDay(AddDays(LocalToday(), -30));
}

std::optional<TCalendarDay> TfVarnolet::DataIncep() const {
  if (FDateEditDataIncep->IsEmpty())
    return std::nullopt;
  const std::optional<TCalendarDay> day = FDateEditDataIncep->Day();
  if (!day)
    throw Exception("Data de inceput \"" + FDateEditDataIncep->text().trimmed().toStdString() +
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
    FLogSession.SetDataIncep(RequiredDataIncep());
    FLogSession.Read();
  });
}

void TfVarnolet::RunOnLog(const std::function<void()>& handler) {
  RunHandler([&] {
    try {
      handler();
    } catch (const std::exception& error) {
      if (IsConnectionLost(error))
        FLogSession.MarkStale();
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
  RunCommand([this] { FReceiptGeneration.ImportCurrent(*FLogGrid); });
}

void TfVarnolet::ButtonImportaToateIncasarileClick() {
  // The window handles clicks and keys between the calls, but the commands, the grid's
  // sorting and its filter stay disabled (RunCommand): the rows keep their order and the
  // count shown stays true.
  RunCommand([this] {
    FReceiptGeneration.ImportAll(
        *FLogGrid,
        [this](int walked, int sent, int counted) { ShowProgress(walked, sent, counted); },
        [] { QApplication::processEvents(); });
  });
  FProgressBarImport->hide();
  FProgressBarImport->setGeometry(FProgressBarPlace);
}

void TfVarnolet::ShowProgress(int walked, int sent, int counted) {
  const QString text =
      QString("Linia %1 din %2, incasari trimise: %3").arg(walked).arg(counted).arg(sent);
  FProgressBarImport->setFormat(text);
  // The bar says it whole: it takes, to its left, the room of the import buttons, which the
  // walk keeps disabled, as far as its text needs; back in its place when the walk ends.
  QRect bar = FProgressBarPlace;
  const int needed = FProgressBarImport->fontMetrics().horizontalAdvance(text) + 24;
  if (needed > bar.width())
    bar.setLeft(std::max(FButtonImportaIncasareaCurenta->x(), bar.right() + 1 - needed));
  FProgressBarImport->setGeometry(bar);
  FProgressBarImport->raise();
  FProgressBarImport->setRange(0, counted);
  FProgressBarImport->setValue(walked);
  FProgressBarImport->show();
  // Painted now, without handling input: before the first call nothing may move the focus.
  FProgressBarImport->repaint();
}

void TfVarnolet::SetCommandsEnabled(bool enabled) {
  for (QPushButton* button :
       {FButtonCauta, FButtonPreluareFisierExcel, FButtonPreluareTrendyol,
        FButtonImportaIncasareaCurenta, FButtonImportaToateIncasarile, FButtonReconciliere})
    button->setEnabled(enabled);
  FLogGrid->SetOrderAndFilterEnabled(enabled);
  // The reconciliation makes receipts and moves the log grid's focus: not while a command
  // here changes the log or walks the grid.
  if (FReconciliation != nullptr)
    FReconciliation->setEnabled(enabled);
}

void TfVarnolet::ButtonPreluareFisierExcelClick() {
  RunCommand([this] { FSettlementImport.Execute(); });
}

void TfVarnolet::ButtonPreluareTrendyolClick() {
  RunCommand([this] {
    TMarketplaceFetchProgress progress(this, [this] { return RequiredDataIncep(); });
    TMarketplaceFetch(FConnection, FLogSession, progress, progress.Clock()).Execute(LocalToday());
  });
}

TwbWorkbook& TfVarnolet::Workbook() {
  return FWorkbookView->Workbook();
}

void TfVarnolet::WorkbookChanged() {
  FWorkbookView->Refresh();
}

void TfVarnolet::ClearWorkbook() {
  FWorkbookView->ClearAll();
}

void TfVarnolet::ShowWorkbookPanel() {
  FWorkbookPanel->show();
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
  FWorkbookPanel->hide();
  FWorkbookView->ClearAll();
}

void TfVarnolet::ShowFocusedRow(int row) {
  FErrInsZudMemo->setPlainText(row < 0 ? QString()
                                       : FLogGrid->Model().Rows().Text(row, lfErrInsZud));
}

void TfVarnolet::ButtonReconciliereClick() {
  if (FReconciliation == nullptr) {
    FReconciliation = new TReconciliationWindow(FConnection, FReceiptGeneration, FStyleSheet, this);
    connect(FReconciliation, &TReconciliationWindow::LineChosen, this, &TfVarnolet::ShowLogLine);
    connect(FReconciliation, &TReconciliationWindow::ReceiptsGenerated, this, [this] {
      if (FLogSession.IsRead())
        RunOnLog([this] { FLogSession.Read(); });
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
    if (FLogGrid->FocusLine(transactionDate, transactionNo))
      return;
    // Not among the rows read: read the log from the line's day.
    const TCalendarDay day = CalendarDayOf(PgDateTimeOf(transactionDate));
    FDateEditDataIncep->SetDay(day);
    FLogSession.SetDataIncep(day);
    FLogSession.Read();
    if (!FLogGrid->FocusLine(transactionDate, transactionNo))
      throw Exception("Linia " + transactionNo.toStdString() + " din " + transactionDate +
                      " nu mai este in log");
  });
  raise();
  activateWindow();
  FLogGrid->TableView->setFocus();
}

} // namespace wv
