#pragma once
// The environment variables that name the regional settings (and LOCPATH, where locales
// made in a test live), set for the life of the object and put back afterwards. POSIX only:
// the regional settings of Windows do not come from the environment.

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32

namespace wv::test {

using TEnvironmentValues = std::vector<std::pair<std::string, std::string>>;

class TLocaleEnvironment {
public:
  // Unsets every variable, then sets the given ones.
  explicit TLocaleEnvironment(const TEnvironmentValues& values) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
      if (const char* value = std::getenv(Names[i]))
        FSaved[i] = value;
      unsetenv(Names[i]);
    }
    for (const auto& [name, value] : values)
      setenv(name.c_str(), value.c_str(), 1);
  }
  TLocaleEnvironment(const TLocaleEnvironment&) = delete;
  TLocaleEnvironment& operator=(const TLocaleEnvironment&) = delete;
  ~TLocaleEnvironment() {
    for (std::size_t i = 0; i < Names.size(); ++i)
      if (FSaved[i])
        setenv(Names[i], FSaved[i]->c_str(), 1);
      else
        unsetenv(Names[i]);
  }

private:
  static constexpr std::array<const char*, 6> Names = {"LC_ALL",      "LC_NUMERIC", "LC_TIME",
                                                       "LC_MONETARY", "LANG",       "LOCPATH"};
  std::array<std::optional<std::string>, Names.size()> FSaved;
};

} // namespace wv::test

#endif
