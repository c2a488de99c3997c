#pragma once
// One worksheet of the in-memory workbook as a read-only table: the cell texts of the
// store, column letters and row numbers as headers. Absent cells read as empty.

#include <QAbstractTableModel>

namespace wv {

class TwbWorksheet;

class TSheetTableModel final : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows `sheet` (null: nothing); the caller keeps it alive while it is shown.
  void SetSheet(TwbWorksheet* sheet);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  TwbWorksheet* FSheet = nullptr;
};

} // namespace wv
