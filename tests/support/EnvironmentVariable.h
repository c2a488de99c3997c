#pragma once
// Setting and removing an environment variable of the test process, on Linux and Windows
// (which has no setenv; _putenv_s also sets the variable for child processes).

#include <cstdlib>
#include <string>

namespace wv::test {

inline void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

inline void UnsetEnv(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

} // namespace wv::test
