#pragma once
// A push button the windows make by the name their tests and pictures find it by, at its
// designed place or, without one, for a layout to place.

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace wv {

QPushButton* NamedButton(const QString& text, QWidget* parent, const char* name,
                         QRect geometry = {});

} // namespace wv
