#pragma once
// The filter row above the grid's header: one editor per column, kept over its column as
// columns are resized and the grid scrolls sideways. Typing filters at once.

#include <QWidget>
#include <vector>

class QLineEdit;
class QTableView;

namespace wv {

class TFilterProxy;

class TFilterRow : public QWidget {
  Q_OBJECT

public:
  TFilterRow(QTableView& view, TFilterProxy& proxy, QWidget* parent = nullptr);

  QLineEdit* Editor(int column) const { return FEditors[static_cast<std::size_t>(column)]; }

  // Places the editors over their columns.
  void Align();
  // Empties every editor, so that every row shows again.
  void Clear();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QTableView& FView;
  // Holds the editors and clips them to the columns' area (not over the row indicator).
  QWidget* FStrip;
  std::vector<QLineEdit*> FEditors;
};

} // namespace wv
