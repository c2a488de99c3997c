/*
 * TLogRowIndicator is a fixed-width vertical header with sections that cannot be clicked; it draws
 * a black arrow on the current row. TGridTableView installs it and sets up the view to select
 * single whole rows, allow no editing, sort, and size rows to the font. The view repaints the
 * indicator on every change of current cell so the arrow follows. Enter walks the cells, and
 * FitColumnsToValues widens the listed columns.
 */
#include "GridTableView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace wv {

TLogRowIndicator::TLogRowIndicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
  setObjectName("RowIndicator");
  setSectionResizeMode(QHeaderView::Fixed);
  setFixedWidth(14);
  setSectionsClickable(false);
}

void TLogRowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QHeaderView::paintSection(painter, rect, logicalIndex);
  // Only the section whose index equals the selection model's current row gets the arrow.
  if (selectionModel() == nullptr || selectionModel()->currentIndex().row() != logicalIndex)
    return;
  const QPointF centre = QRectF(rect).center();
  // The arrow is a right-pointing triangle, 5 px wide and 8 px tall, centred in the section.
  const QPointF arrow[] = {centre + QPointF(-2.5, -4), centre + QPointF(2.5, 0),
                           centre + QPointF(-2.5, 4)};
  painter->save();
  // The style sheet's section painting leaves a clip of its own behind.
  painter->setClipRect(rect);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(Qt::black);
  painter->drawPolygon(arrow, 3);
  painter->restore();
}

TGridTableView::TGridTableView(QWidget* parent) : QTableView(parent) {
  setVerticalHeader(new TLogRowIndicator(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  setSortingEnabled(true);
  setWordWrap(false);
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setHighlightSections(false);
  // Rows are the font's height plus 4, so a 13 px font gives 17 px rows.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void TGridTableView::keyPressEvent(QKeyEvent* event) {
  // Every key other than Return or Enter keeps the table's default handling.
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QTableView::keyPressEvent(event);
    return;
  }
  const QModelIndex current = currentIndex();
  if (!current.isValid())
    return;
  const int columns = model()->columnCount();
  int row = current.row();
  int column = current.column() + 1;
  // With 5 columns, Enter in column 4 gives column 5, which moves the focus to column 0 of the
  // next row. On the last row, Enter at the end does nothing.
  if (column >= columns) {
    if (row + 1 >= model()->rowCount())
      return;
    ++row;
    column = 0;
  }
  setCurrentIndex(model()->index(row, column));
}

void TGridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // The indicator marks the focused row, so both the old and the new row repaint.
  verticalHeader()->viewport()->update();
}

void TGridTableView::FitColumnsToValues(std::initializer_list<int> columns) {
  if (model() == nullptr)
    return;
  // Digits are alike in width: the longest text is the widest, and only it is measured.
  const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  for (const int column : columns) {
    QString longest;
    // Reads every row the view's model holds now, once for each column given.
    for (int row = 0; row < model()->rowCount(); ++row) {
      const QString text = model()->index(row, column).data().toString();
      if (text.size() > longest.size())
        longest = text;
    }
    const int width = fontMetrics().horizontalAdvance(longest) + margins;
    // A column is only ever widened, never narrowed.
    if (width > columnWidth(column))
      setColumnWidth(column, width);
  }
}

} // namespace wv
