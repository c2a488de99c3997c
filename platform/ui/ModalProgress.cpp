#include "ModalProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace wv {

TModalProgress::TModalProgress(QWidget* parent, const char* name, const QString& title,
                               const QString& text, const QString& cancelText)
    : QProgressDialog(parent), FCancelable(!cancelText.isEmpty()) {
  setObjectName(name);
  setWindowTitle(title);
  if (FCancelable)
    setCancelButtonText(cancelText);
  else
    setCancelButton(nullptr);
  setWindowModality(Qt::ApplicationModal);
  setAutoReset(false);
  setAutoClose(false);
  setMinimumDuration(0);
  setMinimumWidth(420);
  setLabelText(text);
  setRange(0, 0);
  // Shown before the job's first step, which may block the window for a while.
  show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TModalProgress::Show(const QString& text, int value, int maximum) {
  if (labelText() != text)
    setLabelText(text);
  if (this->maximum() != maximum)
    setRange(0, maximum);
  if (this->value() != value)
    setValue(value);
  show();
  QCoreApplication::processEvents();
}

void TModalProgress::EndCancel() {
  if (!FCancelable)
    return;
  FCancelable = false;
  setCancelButton(nullptr);
}

void TModalProgress::closeEvent(QCloseEvent* event) {
  if (FCancelable)
    QProgressDialog::closeEvent(event);
  else
    event->ignore();
}

void TModalProgress::reject() {
  if (FCancelable)
    QProgressDialog::reject();
}

} // namespace wv
