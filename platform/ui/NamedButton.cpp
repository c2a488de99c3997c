#include "NamedButton.h"

#include <QPushButton>

namespace wv {

QPushButton* NamedButton(const QString& text, QWidget* parent, const char* name, QRect geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  if (!geometry.isNull())
    button->setGeometry(geometry);
  return button;
}

} // namespace wv
