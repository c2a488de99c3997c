#include "ProgramSettings.h"

#include "FormatSettings.h"
#include "QtDialogHooks.h"

namespace wv {

void InstallProgramSettings() {
  SetFormatSettings(SystemFormatSettings());
  InstallQtDialogHooks();
}

} // namespace wv
