#pragma once
// A table model that the grid's filter row and its sort/filter proxy read straight from, not
// through QVariant roles: the text a cell shows, the order of two rows by a column, and the
// field each column shows (its caption, and the name of its filter editor). The view's roles
// are answered from the same.

#include <QAbstractTableModel>

namespace wv {

class TFilterTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  using QAbstractTableModel::QAbstractTableModel;

  // The text a cell shows.
  virtual QString CellText(int row, int column) const = 0;
  // Whether the left row comes before the right one by that column.
  virtual bool Less(int left, int right, int column) const = 0;
  // The name of the field a column shows.
  virtual QString FieldName(int column) const = 0;
  // Whether a column's texts are right-aligned (numbers).
  virtual bool RightAligned(int column) const = 0;

  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
  // The grid's order of two rows by a column, for every model's Less: a null first, texts
  // without regard to letter case, the rest by value. `isNull`, `text` and `value` read a
  // row's cell; only what the column needs is read.
  template <class TIsNull, class TText, class TValue>
  static bool SortsBefore(int left, int right, bool isText, const TIsNull& isNull,
                          const TText& text, const TValue& value) {
    const bool leftNull = isNull(left);
    const bool rightNull = isNull(right);
    if (leftNull || rightNull)
      return leftNull && !rightNull;
    if (isText)
      return text(left).compare(text(right), Qt::CaseInsensitive) < 0;
    return value(left) < value(right);
  }
};

} // namespace wv
