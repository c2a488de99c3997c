#pragma once
// The window "Reconciliere": the period (by payment date, the previous calendar month at
// first), the summary of the checks and of the two chains, and the exceptions in a grid with
// the log grid's filter row and navigator. The server computes the report
// (TReconciliationQuery); the window only shows it, makes the missing receipts of the rows
// shown through the receipt generation, and exports the rows shown.

#include "FilterProxy.h"
#include "ReconciliationQuery.h"
#include "ReconciliationTableModel.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace wv {

class TDateBox;
class TFilterRow;
class TGridNavigator;
class TGridTableView;
class TReceiptGeneration;
struct TGridStyleSheet;

class TReconciliationWindow : public QWidget {
  Q_OBJECT

public:
  TReconciliationWindow(TPgConnection& conZud, TReceiptGeneration& generation,
                        const TGridStyleSheet& styleSheet, QWidget* parent = nullptr);

  // The window's controls by role, for the tests and the import window; the window alone
  // places and changes them.
  TDateBox* DateEditDeLa() const { return FDateEditDeLa; }
  TDateBox* DateEditPanaLa() const { return FDateEditPanaLa; }
  QPushButton* ButtonCalculeaza() const { return FButtonCalculeaza; }
  QPushButton* ButtonGenereazaIncasari() const { return FButtonGenereazaIncasari; }
  QPushButton* ButtonExportXlsx() const { return FButtonExportXlsx; }
  QPushButton* ButtonExportCsv() const { return FButtonExportCsv; }
  QLabel* LabelStare() const { return FLabelStare; }
  QTableWidget* GridVerificari() const { return FGridVerificari; }
  QTableWidget* GridLanturi() const { return FGridLanturi; }
  QLabel* LabelPlati() const { return FLabelPlati; }
  QLabel* LabelExceptii() const { return FLabelExceptii; }
  TFilterRow* FilterRow() const { return FFilterRow; }
  TGridTableView* GridExceptii() const { return FGridExceptii; }
  TGridNavigator* Navigator() const { return FNavigator; }

  TReconciliationTableModel& Model() { return FModel; }
  TFilterProxy& Proxy() { return FProxy; }

  // Sets the period in the date boxes.
  void SetPeriod(const TReconciliationPeriod& period);

  void ButtonCalculeazaClick();
  void ButtonGenereazaIncasariClick();
  void ButtonExportXlsxClick();
  void ButtonExportCsvClick();
  // A double-click on an exception: asks for its line in the log grid.
  void GridExceptiiDoubleClick(const QModelIndex& index);

  // The rows the grid shows, in its order and under its filter, as rows of the report.
  std::vector<int> ShownRows() const;

protected:
  void showEvent(QShowEvent* event) override;

signals:
  // Select the line with this transaction date (the server's text) and number in the log.
  void LineChosen(const std::string& transactionDate, const QString& transactionNo);
  // Receipts were made: the log grid's rows are out of date.
  void ReceiptsGenerated();
  // A command starts (true) or ends (false): the import window holds its own meanwhile.
  void CommandRunning(bool running);

private:
  TReconciliationPeriod PeriodOfBoxes() const;
  void Compute(const TReconciliationPeriod& period);
  void ShowSummary();
  // The columns of numbers a bookkeeper matches, widened to the values of the report.
  void FitNumberColumns();
  void ShowCounts();
  void Export(const char* extension,
              const std::function<void(const std::string&, std::span<const int>)>& write);
  void RunCommand(const std::function<void()>& command);

  TDateBox* FDateEditDeLa;
  TDateBox* FDateEditPanaLa;
  QPushButton* FButtonCalculeaza;
  QPushButton* FButtonGenereazaIncasari;
  QPushButton* FButtonExportXlsx;
  QPushButton* FButtonExportCsv;
  QLabel* FLabelStare;
  QTableWidget* FGridVerificari;
  QTableWidget* FGridLanturi;
  // Why the payouts were not checked, when they were not.
  QLabel* FLabelPlati;
  QLabel* FLabelExceptii;
  TFilterRow* FFilterRow;
  TGridTableView* FGridExceptii;
  TGridNavigator* FNavigator;
  TReconciliationQuery FQuery;
  TReceiptGeneration& FGeneration;
  TReconciliationTableModel FModel;
  TFilterProxy FProxy;
  bool FComputed = false;
  bool FColumnsFitted = false;
};

} // namespace wv
