#include "ReconciliationTableModel.h"

#include "ReconciliationColumns.h"
#include "ReconciliationText.h"

namespace wv {
namespace {

TReconciliationColumnKind KindOf(int column) {
  return ReconciliationColumns()[static_cast<std::size_t>(column)].Kind;
}

} // namespace

void TReconciliationTableModel::SetReport(TReconciliationReport report) {
  beginResetModel();
  FReport = std::move(report);
  endResetModel();
}

TReconciliationCell TReconciliationTableModel::Cell(int row, int column) const {
  return ReconciliationCell(FReport.Rows[static_cast<std::size_t>(row)],
                            static_cast<TReconciliationField>(column));
}

QString TReconciliationTableModel::CellText(int row, int column) const {
  return QString::fromStdString(ReconciliationCellText(Cell(row, column), KindOf(column)));
}

bool TReconciliationTableModel::Less(int left, int right, int column) const {
  const TReconciliationCell a = Cell(left, column);
  const TReconciliationCell b = Cell(right, column);
  if (a.Null || b.Null)
    return a.Null && !b.Null;
  if (KindOf(column) == TReconciliationColumnKind::Text)
    return QString::fromUtf8(a.Text.data(), static_cast<qsizetype>(a.Text.size()))
               .compare(QString::fromUtf8(b.Text.data(), static_cast<qsizetype>(b.Text.size())),
                        Qt::CaseInsensitive) < 0;
  return a.Value < b.Value;
}

QString TReconciliationTableModel::FieldName(int column) const {
  return QString::fromLatin1(ReconciliationColumns()[static_cast<std::size_t>(column)].Name);
}

bool TReconciliationTableModel::RightAligned(int column) const {
  const TReconciliationColumnKind kind = KindOf(column);
  return kind == TReconciliationColumnKind::Number || kind == TReconciliationColumnKind::Integer;
}

int TReconciliationTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FReport.Rows.size());
}

int TReconciliationTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ReconciliationColumns().size());
}

} // namespace wv
