#include "QtDialogHooks.h"

#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace wv {
namespace {
void ShowBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text) {
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
} // namespace

void InstallQtDialogHooks() {
  TDialogHooks hooks;
  hooks.ErrorBox = [](const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::Critical, caption, text);
  };
  hooks.InformationBox = [](const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::Information, caption, text);
  };
  hooks.OpenFile = []() -> std::optional<std::string> {
    // A typed name need not exist, so this is not an "existing file" dialog.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
  };
  SetDialogHooks(std::move(hooks));
}

} // namespace wv
