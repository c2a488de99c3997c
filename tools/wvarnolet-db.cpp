// wvarnolet-db: installs and upgrades the program's objects in a company's database
// (usage: wvarnolet-db --help).

#include "PgEnvironment.h"
#include "wvarnoletDbTool.h"

#include <iostream>

int main(int argc, char* argv[]) {
  wv::TPgConnection connection(wv::PgEnvironmentSettings());
  return wv::RunDbTool(std::vector<std::string>(argv + 1, argv + argc), connection, std::cout,
                       std::cerr);
}
