#include "Anchors.h"

#include <QEvent>
#include <QWidget>

namespace wv {
namespace {

class TAnchorFilter : public QObject {
public:
  TAnchorFilter(QWidget* widget, TAnchors anchors)
      : QObject(widget), FWidget(widget), FAnchors(anchors) {
    const QWidget* parent = widget->parentWidget();
    const QRect g = widget->geometry();
    FRight = parent->width() - g.right();
    FBottom = parent->height() - g.bottom();
    widget->parentWidget()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == FWidget->parentWidget())
      Apply();
    return false;
  }

private:
  void Apply() {
    const QWidget* parent = FWidget->parentWidget();
    QRect g = FWidget->geometry();
    if (FAnchors.testFlag(TAnchor::Right)) {
      const int right = parent->width() - FRight;
      if (FAnchors.testFlag(TAnchor::Left))
        g.setRight(right);
      else
        g.moveRight(right);
    }
    if (FAnchors.testFlag(TAnchor::Bottom)) {
      const int bottom = parent->height() - FBottom;
      if (FAnchors.testFlag(TAnchor::Top))
        g.setBottom(bottom);
      else
        g.moveBottom(bottom);
    }
    FWidget->setGeometry(g);
  }

  QWidget* FWidget;
  TAnchors FAnchors;
  int FRight = 0;
  int FBottom = 0;
};

} // namespace

void Anchor(QWidget* widget, TAnchors anchors) {
  new TAnchorFilter(widget, anchors);
}

} // namespace wv
