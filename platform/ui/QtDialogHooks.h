#pragma once

class QFileDialog;
class QMessageBox;

namespace wv {

// The real boxes and file dialog: a message box with an error or information icon and one
// OK button, a question with Da and Nu, and the system's file-open dialog with no filter and
// no title of its own.
void InstallQtDialogHooks();

// The standard buttons and the file dialog's labels in Romanian: Qt has no Romanian texts of
// its own, and a desk's language may be another. (A native dialog on Windows speaks the
// desk's language whatever these say.)
void SetRomanianTexts(QMessageBox& box);
void SetRomanianTexts(QFileDialog& dialog);

} // namespace wv
