#include "FilterProxy.h"

#include "FilterTableModel.h"

namespace wv {

TFilterProxy::TFilterProxy(TFilterTableModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), FModel(model),
      FFilters(static_cast<std::size_t>(model.columnCount())) {
  setSourceModel(&model);
}

const QString& TFilterProxy::ColumnFilter(int column) const {
  return FFilters[static_cast<std::size_t>(column)];
}

void TFilterProxy::SetColumnFilter(int column, const QString& text) {
  QString& filter = FFilters[static_cast<std::size_t>(column)];
  if (filter == text)
    return;
  // A longer text only hides rows, which the proxy does in place. A shorter or other text
  // brings rows back, and merging tens of thousands of them one by one into a sorted grid
  // costs far more than filtering and sorting the whole log again.
  const bool narrower = text.contains(filter, Qt::CaseInsensitive);
  filter = text;
  if (narrower)
    invalidateRowsFilter();
  else
    invalidate();
}

bool TFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  for (int column = 0; column < static_cast<int>(FFilters.size()); ++column) {
    const QString& filter = ColumnFilter(column);
    if (!filter.isEmpty() &&
        !FModel.CellText(sourceRow, column).contains(filter, Qt::CaseInsensitive))
      return false;
  }
  return true;
}

bool TFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return FModel.Less(left.row(), right.row(), left.column());
}

} // namespace wv
