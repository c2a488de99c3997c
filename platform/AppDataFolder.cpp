#include "AppDataFolder.h"

#include <cstdlib>

#ifdef _WIN32
#include "WideText.h"

#include <shlobj.h>
#include <windows.h>
#endif

namespace wv {

std::string RoamingAppDataFolder() {
#ifdef _WIN32
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
    return {};
  return Utf8FromWide(path);
#else
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config != '\0')
    return config;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0')
    return std::string(home) + "/.config";
  return {};
#endif
}

std::string RoamingAppDataFile(const std::string& fileName) {
  const std::string folder = RoamingAppDataFolder();
  if (folder.empty())
    return fileName;
#ifdef _WIN32
  const char separator = '\\';
#else
  const char separator = '/';
#endif
  return folder.back() == separator ? folder + fileName : folder + separator + fileName;
}

} // namespace wv
