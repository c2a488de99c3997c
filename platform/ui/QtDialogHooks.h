#pragma once

namespace wv {

// The real boxes and file dialog: a message box with an error or information icon and one
// OK button, a question with Da and Nu, and the system's file-open dialog with no filter and
// no title of its own.
void InstallQtDialogHooks();

} // namespace wv
