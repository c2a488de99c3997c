#pragma once
// The import window: the settlement log with its documents, the workbook import and the
// receipt generation. Closing it only hides it, so its rows survive until it is shown again.

#include "Calendar.h"
#include "GridStyleSheet.h"
#include "LogSession.h"
#include "ReceiptGeneration.h"
#include "SettlementImport.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace wv {

class TDateBox;
class TdmCon;
class TLogGrid;
class TReconciliationWindow;
class TSettlementImportProgress;
class TSpreadSheetView;

class TfVarnolet : public QWidget, public TSettlementImportWindow {
  Q_OBJECT

public:
  explicit TfVarnolet(TdmCon& dmCon, QWidget* parent = nullptr);
  ~TfVarnolet() override;

  // The window's controls and the objects its commands share, by role, for the tests and the
  // windows that work with it; the window alone places and changes them.
  QFrame* LogPanel() const { return FLogPanel; }
  QLabel* TitleLabel() const { return FTitleLabel; }
  QGroupBox* SearchGroup() const { return FSearchGroup; }
  QLabel* StartDateLabel() const { return FStartDateLabel; }
  TDateBox* DateEditDataIncep() const { return FDateEditDataIncep; }
  QPushButton* ButtonCauta() const { return FButtonCauta; }
  QPushButton* ButtonPreluareFisierExcel() const { return FButtonPreluareFisierExcel; }
  QPushButton* ButtonPreluareTrendyol() const { return FButtonPreluareTrendyol; }
  QPushButton* ButtonImportaIncasareaCurenta() const { return FButtonImportaIncasareaCurenta; }
  QPushButton* ButtonImportaToateIncasarile() const { return FButtonImportaToateIncasarile; }
  QPushButton* ButtonReconciliere() const { return FButtonReconciliere; }
  QProgressBar* ProgressBarImport() const { return FProgressBarImport; }
  TLogGrid* LogGrid() const { return FLogGrid; }
  QLabel* ErrInsZudLabel() const { return FErrInsZudLabel; }
  QPlainTextEdit* ErrInsZudMemo() const { return FErrInsZudMemo; }
  QFrame* WorkbookPanel() const { return FWorkbookPanel; }
  QPushButton* ButtonInchidePanel() const { return FButtonInchidePanel; }
  TSpreadSheetView* WorkbookView() const { return FWorkbookView; }
  TLogSession& LogSession() { return FLogSession; }
  TReceiptGeneration& ReceiptGeneration() { return FReceiptGeneration; }
  TSettlementImport& SettlementImport() { return FSettlementImport; }

  // The date box's start date; none while the box is empty. A text that is no date fails.
  std::optional<TCalendarDay> DataIncep() const;

  void FormShow();
  void ButtonCautaClick();
  void ButtonPreluareFisierExcelClick();
  void ButtonPreluareTrendyolClick();
  void ButtonImportaIncasareaCurentaClick();
  void ButtonImportaToateIncasarileClick();
  void ButtonInchidePanelClick();
  // Opens the window "Reconciliere" (made at the first click) and computes its period.
  void ButtonReconciliereClick();
  // Focuses a line of the log in the grid, reading the log from the line's day when the
  // rows read do not hold it.
  void ShowLogLine(const std::string& transactionDate, const QString& transactionNo);
  TReconciliationWindow* Reconciliation() const { return FReconciliation; }

  // The window as the workbook import uses it.
  TwbWorkbook& Workbook() override;
  void WorkbookChanged() override;
  void ClearWorkbook() override;
  void ShowWorkbookPanel() override;
  void ShowBusy(bool busy) override;
  void ShowImportStep(const TSettlementImportStep& step) override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  TPgConnection& FConnection;
  QFrame* FLogPanel;
  QLabel* FTitleLabel;
  QGroupBox* FSearchGroup;
  QLabel* FStartDateLabel;
  TDateBox* FDateEditDataIncep;
  QPushButton* FButtonCauta;
  QPushButton* FButtonPreluareFisierExcel;
  QPushButton* FButtonPreluareTrendyol;
  QPushButton* FButtonImportaIncasareaCurenta;
  QPushButton* FButtonImportaToateIncasarile;
  QPushButton* FButtonReconciliere;
  QProgressBar* FProgressBarImport;
  TLogGrid* FLogGrid;
  QLabel* FErrInsZudLabel;
  QPlainTextEdit* FErrInsZudMemo;
  QFrame* FWorkbookPanel;
  QPushButton* FButtonInchidePanel;
  // Owns the workbook it shows: the last one loaded.
  TSpreadSheetView* FWorkbookView;
  // The log the commands share; its rows show in the log grid.
  TLogSession FLogSession;
  TReceiptGeneration FReceiptGeneration;
  TSettlementImport FSettlementImport;
  // While a workbook is imported.
  std::unique_ptr<TSettlementImportProgress> FImportProgress;
  TReconciliationWindow* FReconciliation = nullptr;
  const TGridStyleSheet FStyleSheet;
  // Where the progress bar of the receipt walk is placed, when it needs no more room.
  QRect FProgressBarPlace;

  void PlaceForTheFonts();
  // The date box's start date, which a command needs.
  TCalendarDay RequiredDataIncep() const;
  // Runs a handler that reads or changes the log, its failure shown in the error box; a lost
  // connection marks the rows shown as possibly stale.
  void RunOnLog(const std::function<void()>& handler);
  // Runs a command button's handler with every command disabled, so that no other command,
  // and no second click on the same one, runs against the log it is changing.
  void RunCommand(const std::function<void()>& command);
  void ShowFocusedRow(int row);
  void ShowProgress(int walked, int sent, int counted);
  void SetCommandsEnabled(bool enabled);
};

} // namespace wv
