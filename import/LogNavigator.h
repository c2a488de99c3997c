#pragma once
// The navigator bar under the grid's rows: first, previous, next and last row, and the
// position of the focused row among the rows that pass the filter ("Record 3 of 120").

#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;

namespace wv {

class TLogNavigator : public QWidget {
  Q_OBJECT

public:
  explicit TLogNavigator(QTableView& view, QWidget* parent = nullptr);

  QToolButton* ButtonFirst;
  QToolButton* ButtonPrior;
  QToolButton* ButtonNext;
  QToolButton* ButtonLast;
  QLabel* Info;

  // Shows the focused row's position; the grid calls it whenever rows or focus change.
  void UpdateInfo();

private:
  void Go(int row);

  QTableView& FView;
};

} // namespace wv
