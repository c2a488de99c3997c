// wvarnolet-reconcile: the reconciliation of a period from the command line, for scripts and
// scheduled month-end checks (usage: wvarnolet-reconcile --help).

#include "FormatSettings.h"
#include "PgEnvironment.h"
#include "wvarnoletReconcileTool.h"

#include <iostream>

int main(int argc, char* argv[]) {
  wv::SetFormatSettings(wv::SystemFormatSettings());
  wv::TPgConnection connection(wv::PgEnvironmentSettings());
  return wv::RunReconcileTool(std::vector<std::string>(argv + 1, argv + argc), connection,
                              std::cout, std::cerr);
}
