#include "ProgramSettings.h"

#include "FormatSettings.h"
#include "QtDialogHooks.h"
#include "RomanianLanguage.h"

namespace wv {

void InstallProgramSettings() {
  SetFormatSettings(SystemFormatSettings());
  InstallRomanianLanguage();
  InstallQtDialogHooks();
}

} // namespace wv
