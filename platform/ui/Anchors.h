#pragma once
// Keeps a child widget's distances to the edges of its parent as the parent is resized:
// anchored to the left and right it stretches, to the right only it moves, and so on.
// Distances are those at the time of anchoring, so place the widget first.

#include <QFlags>

class QWidget;

namespace wv {

enum class TAnchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
using TAnchors = QFlags<TAnchor>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

void Anchor(QWidget* widget, TAnchors anchors);

} // namespace wv
