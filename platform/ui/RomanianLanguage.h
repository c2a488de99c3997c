#pragma once

namespace wv {

// Qt's own words in Romanian whatever the desk's language: the calendar's month and day
// names and the widgets' numbers and dates (the locale), and the texts Qt writes itself in
// the standard buttons, the file dialog and the edit boxes' menus (a translator). Debian's
// Qt carries no Romanian translation, so the program keeps its own of the texts a
// bookkeeper meets; a text outside it stays as Qt wrote it. The program's own texts are
// Romanian already, and its regional settings are its own (FormatSettings). Needs the
// application object; installing again changes nothing.
void InstallRomanianLanguage();

} // namespace wv
