#include "QtDialogHooks.h"

#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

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
  hooks.QuestionBox = [](const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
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
  hooks.SaveFile = [](const std::string& suggestedName) -> std::optional<std::string> {
    const QString name = QString::fromStdString(suggestedName);
    const QString suffix = QFileInfo(name).suffix();
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(QString("*.%1").arg(suffix));
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
  };
  SetDialogHooks(std::move(hooks));
}

} // namespace wv
