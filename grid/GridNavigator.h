#pragma once
// The navigator bar under the grid's rows: first, previous, next and last row, and the
// position of the focused row among the rows that pass the filter ("Inregistrarea 3 din
// 120"), and a warning while the rows shown may be out of date.

#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;

namespace wv {

class TGridNavigator : public QWidget {
  Q_OBJECT

public:
  explicit TGridNavigator(QTableView& view, QWidget* parent = nullptr);

  QToolButton* ButtonFirst;
  QToolButton* ButtonPrior;
  QToolButton* ButtonNext;
  QToolButton* ButtonLast;
  QLabel* Info;

  // Shows the focused row's position; the grid calls it whenever rows or focus change.
  void UpdateInfo();
  // The company server was lost: the rows shown may be out of date until the log is read
  // again.
  void SetStale(bool stale);

private:
  void Go(int row);

  QTableView& FView;
  bool FStale = false;
};

} // namespace wv
