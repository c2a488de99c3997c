#include "SheetTableModel.h"

#include "wbCellNames.h"
#include "wbWorksheet.h"

#include <algorithm>

namespace wv {

namespace {
// A sheet shows at least this much of its grid, like an empty spreadsheet does.
constexpr int MinimumRows = 50;
constexpr int MinimumColumns = 15;
} // namespace

void TSheetTableModel::SetSheet(TwbWorksheet* sheet) {
  beginResetModel();
  FSheet = sheet;
  endResetModel();
}

int TSheetTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !FSheet)
    return 0;
  return std::max(FSheet->Rows().Count(), MinimumRows);
}

int TSheetTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !FSheet)
    return 0;
  return std::max(FSheet->Columns().Count(), MinimumColumns);
}

QVariant TSheetTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !FSheet || !index.isValid())
    return {};
  TwbRow* row = FSheet->Rows().GetItem(index.row());
  TwbCell* cell = row ? row->GetCell(index.column()) : nullptr;
  if (!cell)
    return {};
  try {
    return QString::fromStdString(cell->AsString());
  } catch (const std::exception&) {
    // A formula that cannot be calculated shows nothing rather than stopping the paint.
    return {};
  }
}

QVariant TSheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return {};
  return orientation == Qt::Horizontal ? QVariant(QString::fromStdString(ColumnName(section)))
                                       : QVariant(section + 1);
}

} // namespace wv
