#pragma once
// The log grid: the filter row, the table view with its row indicator, and the navigator
// bar, over the model of the last log read and its sort/filter proxy. The focused row is the
// log's current row; a new read keeps the focus on the same line where it is still shown.
// The receipt generation walks it as its TReceiptGrid.

#include "FilterProxy.h"
#include "LogTableModel.h"
#include "ReceiptGrid.h"

#include <QWidget>

namespace wv {

class TFilterRow;
class TGridNavigator;
class TGridTableView;
struct TGridStyleSheet;

class TLogGrid : public QWidget, public TReceiptGrid {
  Q_OBJECT

public:
  TLogGrid(const TGridStyleSheet& styleSheet, QWidget* parent = nullptr);

  TLogTableModel& Model() { return FModel; }
  TFilterProxy& Proxy() { return FProxy; }
  TFilterRow* FilterRow;
  TGridTableView* TableView;
  TGridNavigator* Navigator;

  // The focused row as a row of the model, or -1.
  int FocusedRow() const;
  int RecordCount() const override;
  TReceiptLine Line(int record) const override;
  std::optional<TReceiptLine> FocusedLine() const override;
  // The rows in the order and under the filter the grid shows.
  int VisibleCount() const override;
  // Focuses the row at that position among the rows shown (nothing when there is none).
  void FocusVisibleRow(int row) override;
  // Whether the user may sort (by clicking a header) and filter the rows.
  void SetOrderAndFilterEnabled(bool enabled);
  // Focuses the line with that transaction date (the server's text) and number, emptying
  // the filter row when it hides the line; false when the rows read hold no such line.
  bool FocusLine(const std::string& transactionDate, const QString& transactionNo);

signals:
  // The focused row changed (a row of the model, or -1).
  void FocusedRowChanged(int row);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FitColumns();
  // The columns of numbers a bookkeeper matches, widened to the values read.
  void FitNumberColumns();
  void RememberFocus();
  void RestoreFocus();
  // The model's row of a line, or -1.
  int RowOfLine(const std::string& transactionDate, const QString& transactionNo) const;
  void Changed();

  TLogTableModel FModel;
  TFilterProxy FProxy;
  // The focused line across a new read: its transaction date and number, and its column.
  std::string FFocusDate;
  QString FFocusNo;
  int FFocusRow = -1;
  int FFocusColumn = 0;
  bool FColumnsFitted = false;
};

} // namespace wv
