#include "LogGrid.h"

#include "FilterRow.h"
#include "GridFrame.h"
#include "GridNavigator.h"
#include "GridTableView.h"

#include <QHeaderView>
#include <QStyle>

namespace wv {

TLogGrid::TLogGrid(const TGridStyleSheet& styleSheet, QWidget* parent)
    : QWidget(parent), FProxy(FModel) {
  setObjectName("LogGrid");
  TableView = new TGridTableView(this);
  TableView->setObjectName("TableView");
  const TGridParts parts = AssembleGrid(*this, *TableView, FProxy, styleSheet);
  FilterRow = parts.FilterRow;
  Navigator = parts.Navigator;
  for (int column = 0; column < TLogTableModel::ColumnCount(); ++column)
    TableView->setColumnWidth(column, TLogTableModel::Column(column).Width);

  connect(&FModel, &QAbstractItemModel::modelAboutToBeReset, this, &TLogGrid::RememberFocus);
  connect(&FModel, &QAbstractItemModel::modelReset, this, &TLogGrid::RestoreFocus);
  connect(&FModel, &QAbstractItemModel::modelReset, this, [this] {
    if (FColumnsFitted)
      FitNumberColumns();
  });
  connect(TableView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TLogGrid::Changed);
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(&FProxy, signal, this, &TLogGrid::Changed);
  connect(&FProxy, &QAbstractItemModel::layoutChanged, this, &TLogGrid::Changed);
  connect(&FProxy, &QAbstractItemModel::modelReset, this, &TLogGrid::Changed);
  Changed();
}

int TLogGrid::FocusedRow() const {
  const QModelIndex current = TableView->currentIndex();
  return current.isValid() ? FProxy.mapToSource(current).row() : -1;
}

int TLogGrid::RecordCount() const {
  return FModel.Rows().Count();
}

TReceiptLine TLogGrid::Line(int record) const {
  return ReceiptLineAt(FModel.Rows(), record);
}

std::optional<TReceiptLine> TLogGrid::FocusedLine() const {
  const int row = FocusedRow();
  if (row < 0)
    return std::nullopt;
  return Line(row);
}

int TLogGrid::VisibleCount() const {
  return FProxy.rowCount();
}

void TLogGrid::SetOrderAndFilterEnabled(bool enabled) {
  TableView->horizontalHeader()->setSectionsClickable(enabled);
  FilterRow->setEnabled(enabled);
}

void TLogGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FColumnsFitted) {
    FColumnsFitted = true;
    FitColumns();
  }
}

void TLogGrid::FitColumns() {
  // The designed widths suit the Windows fonts; under wider ones a column grows to show its
  // caption whole (with the sort mark), and a date-and-time column its whole value. Only
  // now, when shown, do the header and the cells have the style sheet's fonts.
  QHeaderView* header = TableView->horizontalHeader();
  const int dateTimeWidth =
      TableView->fontMetrics().horizontalAdvance(TimestampText(EncodeDate(2088, 8, 28) + 0.3723)) +
      2 * TableView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 6;
  for (int column = 0; column < TLogTableModel::ColumnCount(); ++column) {
    int width = std::max(TableView->columnWidth(column), header->sectionSizeHint(column));
    if (LogFieldInfo(TLogTableModel::Column(column).Field).Kind == TLogFieldKind::DateTime)
      width = std::max(width, dateTimeWidth);
    TableView->setColumnWidth(column, width);
  }
  FitNumberColumns();
}

void TLogGrid::FitNumberColumns() {
  const auto column = [](TLogField field) { return TLogTableModel::ColumnOfField(field); };
  TableView->FitColumnsToValues({column(lfTransactionNo), column(lfOrderNumber), column(lfNrFact),
                                 column(lfNrCh), column(lfNrCmd), column(lfProductBarcode),
                                 column(lfCommissionInvoiceSerialNumber)});
}

void TLogGrid::FocusVisibleRow(int row) {
  if (row < 0 || row >= VisibleCount())
    return;
  const int column = std::max(TableView->currentIndex().column(), 0);
  TableView->setCurrentIndex(FProxy.index(row, column));
}

void TLogGrid::RememberFocus() {
  const QModelIndex current = TableView->currentIndex();
  FFocusRow = current.row();
  FFocusColumn = std::max(current.column(), 0);
  const int row = FocusedRow();
  FFocusDate = row < 0 ? std::string() : FModel.Rows().TransactionDateText(row);
  FFocusNo = row < 0 ? QString() : FModel.Rows().Text(row, lfTransactionNo);
}

void TLogGrid::RestoreFocus() {
  // The proxy has re-sorted and re-filtered by now, so positions are the grid's own.
  const int row = FFocusDate.empty() ? -1 : RowOfLine(FFocusDate, FFocusNo);
  int target = row < 0 ? -1 : FProxy.mapFromSource(FModel.index(row, 0)).row();
  if (target < 0)
    target = std::clamp(FFocusRow, 0, std::max(VisibleCount() - 1, 0));
  if (VisibleCount() > 0)
    TableView->setCurrentIndex(FProxy.index(target, FFocusColumn));
}

int TLogGrid::RowOfLine(const std::string& transactionDate, const QString& transactionNo) const {
  const TLogRows& rows = FModel.Rows();
  for (int row = 0; row < rows.Count(); ++row)
    if (rows.Text(row, lfTransactionNo) == transactionNo &&
        rows.TransactionDateText(row) == transactionDate)
      return row;
  return -1;
}

bool TLogGrid::FocusLine(const std::string& transactionDate, const QString& transactionNo) {
  const int row = RowOfLine(transactionDate, transactionNo);
  if (row < 0)
    return false;
  if (!FProxy.mapFromSource(FModel.index(row, 0)).isValid())
    FilterRow->Clear();
  const int column = std::max(TableView->currentIndex().column(), 0);
  const QModelIndex shown = FProxy.mapFromSource(FModel.index(row, column));
  TableView->setCurrentIndex(shown);
  TableView->scrollTo(shown, QAbstractItemView::PositionAtCenter);
  return true;
}

void TLogGrid::Changed() {
  Navigator->UpdateInfo();
  emit FocusedRowChanged(FocusedRow());
}

} // namespace wv
