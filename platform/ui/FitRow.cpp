#include "FitRow.h"

#include <QWidget>
#include <algorithm>

namespace wv {
namespace {
// The least room between two controls, where a text placed tight ran into its neighbour.
constexpr int MinimumGap = 6;
} // namespace

void FitRow(std::initializer_list<QWidget*> row) {
  int shift = 0;
  int previousRight = -1;
  for (QWidget* widget : row) {
    QRect place = widget->geometry().translated(shift, 0);
    if (previousRight >= 0 && place.left() < previousRight + MinimumGap) {
      shift += previousRight + MinimumGap - place.left();
      place.moveLeft(previousRight + MinimumGap);
    }
    const int needed =
        std::max({place.width(), widget->sizeHint().width(), widget->minimumSizeHint().width()});
    shift += needed - place.width();
    place.setWidth(needed);
    widget->setGeometry(place);
    previousRight = place.right();
  }
}

} // namespace wv
