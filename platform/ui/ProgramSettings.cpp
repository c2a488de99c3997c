#include "ProgramSettings.h"

#include "FormatSettings.h"
#include "QtDialogHooks.h"
#include "RomanianLocale.h"

namespace wv {

void InstallProgramSettings() {
  SetFormatSettings(SystemFormatSettings());
  InstallRomanianLocale();
  InstallQtDialogHooks();
}

} // namespace wv
