#pragma once
// Sorting and the filter row of the log grid. A row passes when every column's filter text
// occurs in the text the cell shows, ignoring letter case. Comparisons and cell texts come
// straight from the table model, not through QVariant roles: on a log of 100,000 lines a
// sort makes millions of comparisons and a keystroke tests every row.

#include <QSortFilterProxyModel>
#include <vector>

namespace wv {

class TLogTableModel;

class TLogFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT

public:
  explicit TLogFilterProxy(TLogTableModel& model, QObject* parent = nullptr);

  const QString& ColumnFilter(int column) const;
  void SetColumnFilter(int column, const QString& text);

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
  TLogTableModel& FModel;
  std::vector<QString> FFilters;
};

} // namespace wv
