#pragma once
// The table view of the log grid: Enter moves the focus to the next cell (at the end of a
// row, to the first cell of the next row), and the row indicator at the left edge marks the
// focused row.

#include <QHeaderView>
#include <QTableView>

namespace wv {

class TLogRowIndicator : public QHeaderView {
  Q_OBJECT

public:
  explicit TLogRowIndicator(QWidget* parent = nullptr);

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class TLogTableView : public QTableView {
  Q_OBJECT

public:
  explicit TLogTableView(QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace wv
