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
  return SortsBefore(
      left, right, KindOf(column) == TReconciliationColumnKind::Text,
      [&](int row) { return Cell(row, column).Null; },
      [&](int row) {
        const std::string_view text = Cell(row, column).Text;
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
      },
      [&](int row) { return Cell(row, column).Value; });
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
