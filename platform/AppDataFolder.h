#pragma once

#include <string>

namespace wv {

// The current user's roaming application-data folder (Windows: the roaming AppData folder;
// elsewhere $XDG_CONFIG_HOME, else ~/.config), or empty when the system tells none.
std::string RoamingAppDataFolder();

// A file in that folder; the bare file name, so the current folder, when there is none.
std::string RoamingAppDataFile(const std::string& fileName);

} // namespace wv
