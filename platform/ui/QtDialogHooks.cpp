#include "QtDialogHooks.h"

#include "Dialogs.h"

#include <QAbstractButton>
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

void SetRomanianTexts(QMessageBox& box) {
  for (const auto& [button, text] :
       {std::pair{QMessageBox::Yes, "&Da"}, std::pair{QMessageBox::No, "&Nu"},
        std::pair{QMessageBox::Cancel, "Renunta"}})
    if (QAbstractButton* shown = box.button(button))
      shown->setText(text);
}

void SetRomanianTexts(QFileDialog& dialog) {
  dialog.setLabelText(QFileDialog::LookIn, "Cauta in:");
  dialog.setLabelText(QFileDialog::FileName, "Nume fisier:");
  dialog.setLabelText(QFileDialog::FileType, "Tip fisier:");
  dialog.setLabelText(QFileDialog::Accept,
                      dialog.acceptMode() == QFileDialog::AcceptSave ? "Salveaza" : "Deschide");
  dialog.setLabelText(QFileDialog::Reject, "Renunta");
}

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
    SetRomanianTexts(box);
    return box.exec() == QMessageBox::Yes;
  };
  hooks.OpenFile = []() -> std::optional<std::string> {
    // A typed name need not exist, so this is not an "existing file" dialog.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    SetRomanianTexts(dialog);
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
    SetRomanianTexts(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
  };
  SetDialogHooks(std::move(hooks));
}

} // namespace wv
