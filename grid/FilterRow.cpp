/*
 * Builds one line edit per model column inside a strip widget, and each editor feeds its text to
 * the proxy's filter for that column. The editors are laid out again over the header sections
 * whenever a section is resized, the header's geometry changes, the view scrolls sideways, the row
 * indicator changes, or this row is resized.
 */
#include "FilterRow.h"

#include "FilterProxy.h"
#include "FilterTableModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace wv {

TFilterRow::TFilterRow(QTableView& view, TFilterProxy& proxy, QWidget* parent)
    : QWidget(parent), FView(view), FStrip(new QWidget(this)) {
  setObjectName("FilterRow");
  FStrip->setObjectName("FilterStrip");
  // The column count is read once, so the row gets no editors for columns the model gains later.
  for (int column = 0; column < proxy.Model().columnCount(); ++column) {
    auto* editor = new QLineEdit(FStrip);
    const QString field = proxy.Model().FieldName(column);
    editor->setObjectName("Filter_" + field);
    editor->setToolTip("Filtru: " + field);
    editor->setClearButtonEnabled(true);
    // The proxy is the connection's context, so the connection ends when the proxy is destroyed.
    connect(editor, &QLineEdit::textChanged, &proxy,
            [&proxy, column](const QString& text) { proxy.SetColumnFilter(column, text); });
    FEditors.push_back(editor);
  }
  // front() needs at least one column. The row is exactly one editor's preferred height.
  setFixedHeight(FEditors.front()->sizeHint().height());

  QHeaderView* header = view.horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, &TFilterRow::Align);
  connect(header, &QHeaderView::geometriesChanged, this, &TFilterRow::Align);
  connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TFilterRow::Align);
  connect(view.verticalHeader(), &QHeaderView::geometriesChanged, this, &TFilterRow::Align);
}

void TFilterRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Align();
}

void TFilterRow::Align() {
  const QHeaderView* header = FView.horizontalHeader();
  // For example, a 1 px frame and a 14 px row indicator put the strip at x = 15, so that no editor
  // covers the indicator.
  const int left = FView.frameWidth() + FView.verticalHeader()->width();
  FStrip->setGeometry(left, 0, std::max(0, width() - left), height());
  // sectionViewportPosition already takes the horizontal scroll into account. A column scrolled
  // off to the left gets a negative x, and the strip clips its editor.
  for (int column = 0; column < static_cast<int>(FEditors.size()); ++column)
    Editor(column)->setGeometry(header->sectionViewportPosition(column), 0,
                                header->sectionSize(column), height());
}

void TFilterRow::Clear() {
  // Each clear() emits textChanged, so every column's filter is reset through SetColumnFilter.
  for (QLineEdit* editor : FEditors)
    editor->clear();
}

} // namespace wv
