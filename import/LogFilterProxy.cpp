#include "LogFilterProxy.h"

#include "LogTableModel.h"

namespace wv {

TLogFilterProxy::TLogFilterProxy(TLogTableModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), FModel(model),
      FFilters(static_cast<std::size_t>(TLogTableModel::ColumnCount())) {
  setSourceModel(&model);
}

const QString& TLogFilterProxy::ColumnFilter(int column) const {
  return FFilters[static_cast<std::size_t>(column)];
}

void TLogFilterProxy::SetColumnFilter(int column, const QString& text) {
  QString& filter = FFilters[static_cast<std::size_t>(column)];
  if (filter == text)
    return;
  filter = text;
  invalidateRowsFilter();
}

bool TLogFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  for (int column = 0; column < TLogTableModel::ColumnCount(); ++column) {
    const QString& filter = ColumnFilter(column);
    if (!filter.isEmpty() &&
        !FModel.CellText(sourceRow, column).contains(filter, Qt::CaseInsensitive))
      return false;
  }
  return true;
}

bool TLogFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return FModel.Less(left.row(), right.row(), left.column());
}

} // namespace wv
