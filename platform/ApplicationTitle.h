#pragma once
// The application title: the executable's file name without folder, cut at its first ".",
// lower-cased after its first character. It is the caption of error boxes and the name
// under which the company database knows this application, so renaming the executable
// renames the application.

#include <string>

namespace wv {

std::string ApplicationTitleFromPath(const std::string& executablePath);

// The title of the running program; set once at start-up.
const std::string& ApplicationTitle();
void SetApplicationTitle(std::string title);

} // namespace wv
