#pragma once
// The grid's table model over the rows of the last log read: the 31 grid columns with their
// captions and widths, display texts under the regional settings, and the comparisons and
// cell texts that the sort/filter proxy reads straight from the rows.

#include "FilterTableModel.h"
#include "LogRows.h"

namespace wv {

struct TLogGridColumn {
  TLogField Field;
  int Width;
};

// A date and time as the grid shows it: as the regional settings write them.
QString TimestampText(TDateTime value);

class TLogTableModel : public TFilterTableModel {
  Q_OBJECT

public:
  using TFilterTableModel::TFilterTableModel;

  static int ColumnCount();
  static const TLogGridColumn& Column(int column);
  // The grid column showing that field, or -1.
  static int ColumnOfField(TLogField field);

  const TLogRows& Rows() const { return FRows; }
  // Replaces every row (a model reset: views keep their sort and filter).
  void SetRows(TLogRows rows);

  QString CellText(int row, int column) const override;
  // Orders two rows by a column: nulls first, texts ignoring letter case, the rest by value.
  bool Less(int left, int right, int column) const override;
  QString FieldName(int column) const override;
  bool RightAligned(int column) const override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;

private:
  TLogRows FRows;
};

} // namespace wv
