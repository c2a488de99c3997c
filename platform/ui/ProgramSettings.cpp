#include "ProgramSettings.h"

#include "FormatSettings.h"
#include "RomanianLocale.h"
#include "QtDialogHooks.h"

namespace wv {

void InstallProgramSettings() {
  SetFormatSettings(SystemFormatSettings());
  InstallRomanianLocale();
  InstallQtDialogHooks();
}

} // namespace wv
