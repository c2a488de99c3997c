#pragma once
// Sorting and the filter row of a grid (the log's, the reconciliation's). A row passes when
// every column's filter text occurs in the text the cell shows, ignoring letter case.
// Comparisons and cell texts come straight from the table model, not through QVariant
// roles: on a log of 100,000 lines a sort makes millions of comparisons and a keystroke
// tests every row.

#include <QSortFilterProxyModel>
#include <vector>

namespace wv {

class TFilterTableModel;

class TFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT

public:
  explicit TFilterProxy(TFilterTableModel& model, QObject* parent = nullptr);

  TFilterTableModel& Model() const { return FModel; }

  const QString& ColumnFilter(int column) const;
  void SetColumnFilter(int column, const QString& text);

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
  TFilterTableModel& FModel;
  std::vector<QString> FFilters;
};

} // namespace wv
