#pragma once

namespace wv {

// What every window of the program runs under, installed once after the application object
// is made: the machine's regional settings (the Romanian ones when it has none), Qt's locale
// in Romanian, and the real boxes and file dialog. The program and the programs that picture its
// windows for the documentation both start with it, so a picture shows the texts and fonts the user
// gets.
void InstallProgramSettings();

} // namespace wv
