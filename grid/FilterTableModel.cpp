/*
 * Answers the view's display, tooltip, alignment and header roles from the same virtual functions
 * that the proxy and the filter row call. The text the grid shows is therefore the text it filters
 * on.
 */
#include "FilterTableModel.h"

namespace wv {

QVariant TFilterTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return {};
  switch (role) {
  case Qt::DisplayRole:
  case Qt::ToolTipRole: // a text longer than its column, whole on hover
    return CellText(index.row(), index.column());
  case Qt::TextAlignmentRole:
    return RightAligned(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  default:
    return {};
  }
}

QVariant TFilterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and every other role get an empty variant, so the row indicator shows no
  // captions.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() ||
      role != Qt::DisplayRole)
    return {};
  return FieldName(section);
}

} // namespace wv
