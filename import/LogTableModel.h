#pragma once
// The grid's table model over the rows of the last log read: the 31 grid columns with their
// captions and widths, display texts under the regional settings, and the comparisons and
// cell texts that the sort/filter proxy reads straight from the rows.

#include "LogRows.h"

#include <QAbstractTableModel>

namespace wv {

struct TLogGridColumn {
  TLogField Field;
  int Width;
};

class TLogTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  using QAbstractTableModel::QAbstractTableModel;

  static int ColumnCount();
  static const TLogGridColumn& Column(int column);
  // The grid column showing that field, or -1.
  static int ColumnOfField(TLogField field);

  const TLogRows& Rows() const { return FRows; }
  // Replaces every row (a model reset: views keep their sort and filter).
  void SetRows(TLogRows rows);

  // The text a cell shows.
  QString CellText(int row, int column) const;
  // Orders two rows by a column: nulls first, texts ignoring letter case, the rest by value.
  bool Less(int left, int right, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  TLogRows FRows;
};

} // namespace wv
