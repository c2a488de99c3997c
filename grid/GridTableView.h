#pragma once
// The table view of the log grid: Enter moves the focus to the next cell (at the end of a
// row, to the first cell of the next row), and the row indicator at the left edge marks the
// focused row.

#include <QHeaderView>
#include <QTableView>
#include <initializer_list>

namespace wv {

class TLogRowIndicator : public QHeaderView {
  Q_OBJECT

public:
  explicit TLogRowIndicator(QWidget* parent = nullptr);

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class TGridTableView : public QTableView {
  Q_OBJECT

public:
  explicit TGridTableView(QWidget* parent = nullptr);

  // Widens each of the columns given to its longest value, so that no digit of a number a
  // bookkeeper matches (a transaction, an order, an invoice, a receipt) is cut, whatever the
  // font; a column never narrows.
  void FitColumnsToValues(std::initializer_list<int> columns);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace wv
