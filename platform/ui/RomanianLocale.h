#pragma once

namespace wv {

// Qt's own texts that follow the locale, in Romanian whatever the desk's language: the
// calendar's month and day names, the widgets' numbers and dates. The program's own texts
// are Romanian already, and its regional settings are its own (FormatSettings).
void InstallRomanianLocale();

} // namespace wv
