/*
 * Builds a bar of four tool buttons and a label. Each button moves the view's current index
 * through Go, which clamps the target into the model's rows and keeps the current column.
 * UpdateInfo recomputes the label text and which buttons are enabled from the current row and the
 * row count. Nothing here listens to the view, so the grid must call UpdateInfo itself after rows
 * or focus change.
 */
#include "GridNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace wv {
namespace {
QToolButton* NavigatorButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                             const char* tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  // The buttons never take the focus; Go hands it to the view.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}
} // namespace

TGridNavigator::TGridNavigator(QTableView& view, QWidget* parent) : QWidget(parent), FView(view) {
  setObjectName("Navigator");
  setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(1);
  ButtonFirst = NavigatorButton(this, "NavigatorFirst", QStyle::SP_MediaSkipBackward, "Primul");
  ButtonPrior = NavigatorButton(this, "NavigatorPrior", QStyle::SP_MediaSeekBackward, "Anterior");
  ButtonNext = NavigatorButton(this, "NavigatorNext", QStyle::SP_MediaSeekForward, "Urmator");
  ButtonLast = NavigatorButton(this, "NavigatorLast", QStyle::SP_MediaSkipForward, "Ultimul");
  Info = new QLabel(this);
  Info->setObjectName("NavigatorInfo");
  for (QToolButton* button : {ButtonFirst, ButtonPrior, ButtonNext, ButtonLast})
    layout->addWidget(button);
  layout->addSpacing(8);
  layout->addWidget(Info);
  layout->addStretch(1);

  connect(ButtonFirst, &QToolButton::clicked, this, [this] { Go(0); });
  // With no current index, row() is -1, so Prior asks for -2 and Next asks for 0; Go clamps both
  // to the first row.
  connect(ButtonPrior, &QToolButton::clicked, this, [this] { Go(FView.currentIndex().row() - 1); });
  connect(ButtonNext, &QToolButton::clicked, this, [this] { Go(FView.currentIndex().row() + 1); });
  // The view's model is the proxy, so "last" means the last row that passes the filter.
  connect(ButtonLast, &QToolButton::clicked, this, [this] { Go(FView.model()->rowCount() - 1); });
}

void TGridNavigator::Go(int row) {
  const int count = FView.model()->rowCount();
  if (count == 0)
    return;
  // With no current index the column is -1, so the move lands in column 0.
  const int column = std::max(FView.currentIndex().column(), 0);
  // Clamping keeps the target in range: with 120 rows, a request for row 130 lands on row 119.
  // count - 1 is never negative because of the check above.
  FView.setCurrentIndex(FView.model()->index(std::clamp(row, 0, count - 1), column));
  FView.setFocus();
}

void TGridNavigator::SetStale(bool stale) {
  FStale = stale;
  // An empty sheet gives the label back the colour it inherits.
  Info->setStyleSheet(stale ? "color: #c00000;" : "");
  UpdateInfo();
}

void TGridNavigator::UpdateInfo() {
  const int count = FView.model()->rowCount();
  // The position is 1-based, or 0 with no current row. At row 1 of 120, First and Prior are off
  // and Next and Last are on. With 0 rows, all four buttons are off.
  const int row = FView.currentIndex().isValid() ? FView.currentIndex().row() + 1 : 0;
  QString text = QString("Inregistrarea %1 din %2").arg(row).arg(count);
  if (FStale)
    text += " - legatura cu serverul s-a pierdut: randurile pot fi vechi; apasati \"Cauta\"";
  Info->setText(text);
  ButtonFirst->setEnabled(row > 1);
  ButtonPrior->setEnabled(row > 1);
  ButtonNext->setEnabled(row < count);
  ButtonLast->setEnabled(row < count);
}

} // namespace wv
