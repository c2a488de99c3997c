#include "FormatSettings.h"

#include <cstdlib>
#include <utility>

#ifdef _WIN32
#include "WideText.h"

#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace wv {
namespace {

TFormatSettings& Current() {
  static TFormatSettings settings;
  return settings;
}

#ifndef _WIN32
// Turns a strftime pattern of the locale into our pattern language. Literal text that
// holds pattern letters is quoted, so "%d de %B" keeps its "de".
std::string FromStrftime(const std::string& format, bool& twelveHour) {
  std::string out;
  std::string literal;
  auto flushLiteral = [&] {
    if (literal.empty())
      return;
    bool hasLetters = false;
    for (char c : literal)
      hasLetters = hasLetters || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    out += hasLetters ? "\"" + literal + "\"" : literal;
    literal.clear();
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      literal += format[i];
      continue;
    }
    char code = format[++i];
    while ((code == 'E' || code == 'O' || code == '-' || code == '_' || code == '0') &&
           i + 1 < format.size())
      code = format[++i];
    const char* piece = nullptr;
    switch (code) {
    case 'd':
      piece = "dd";
      break;
    case 'e':
      piece = "d";
      break;
    case 'm':
      piece = "mm";
      break;
    case 'b':
    case 'h':
      piece = "mmm";
      break;
    case 'B':
      piece = "mmmm";
      break;
    case 'a':
      piece = "ddd";
      break;
    case 'A':
      piece = "dddd";
      break;
    case 'y':
      piece = "yy";
      break;
    case 'Y':
    case 'C':
      piece = "yyyy";
      break;
    case 'H':
    case 'k':
      piece = "hh";
      break;
    case 'I':
    case 'l':
      piece = "hh";
      twelveHour = true;
      break;
    case 'M':
      piece = "nn";
      break;
    case 'S':
      piece = "ss";
      break;
    case 'p':
    case 'P':
      piece = "am/pm";
      twelveHour = true;
      break;
    case 'D':
      piece = "mm/dd/yy";
      break;
    case 'F':
      piece = "yyyy-mm-dd";
      break;
    case 'T':
      piece = "hh:nn:ss";
      break;
    case 'R':
      piece = "hh:nn";
      break;
    case 'r':
      piece = "hh:nn:ss am/pm";
      twelveHour = true;
      break;
    case 'n':
      literal += '\n';
      continue;
    case 't':
      literal += '\t';
      continue;
    case '%':
      literal += '%';
      continue;
    default:
      continue; // time zones, week numbers: nothing we write
    }
    flushLiteral();
    out += piece;
  }
  flushLiteral();
  return out;
}

std::string Info(nl_item item, locale_t locale) {
  return nl_langinfo_l(item, locale);
}
#endif

} // namespace

std::string PatternFromWindows(std::string_view pattern, bool isTime) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\'')
      quoted = !quoted;
    if (quoted || c == '\'')
      out += c;
    else if (c == 'M')
      out += 'm';
    else if (c == 'm' && isTime)
      out += 'n';
    else if (c == 'H')
      out += 'h';
    else if (c == 't') {
      out += "am/pm"; // where the designator stands: some locales put it first
      while (i + 1 < pattern.size() && pattern[i + 1] == 't')
        ++i;
    } else
      out += c;
  }
  return out;
}

const TFormatSettings& FormatSettings() {
  return Current();
}

void SetFormatSettings(TFormatSettings settings) {
  Current() = std::move(settings);
}

TFormatSettings RomanianFormatSettings() {
  TFormatSettings s;
  s.DecimalSeparator = ",";
  s.ThousandSeparator = ".";
  s.ListSeparator = ";";
  s.ShortDateFormat = "dd.mm.yyyy";
  s.LongDateFormat = "d mmmm yyyy";
  s.ShortTimeFormat = "hh:nn";
  s.LongTimeFormat = "hh:nn:ss";
  s.ShortMonthNames = {"ian", "feb", "mar", "apr", "mai", "iun",
                       "iul", "aug", "sep", "oct", "nov", "dec"};
  s.LongMonthNames = {"ianuarie", "februarie", "martie",     "aprilie",   "mai",       "iunie",
                      "iulie",    "august",    "septembrie", "octombrie", "noiembrie", "decembrie"};
  s.ShortDayNames = {"Du", "Lu", "Ma", "Mi", "Jo", "Vi", "Sb"};
  s.LongDayNames = {"duminică", "luni", "marți", "miercuri", "joi", "vineri", "sâmbătă"};
  s.CurrencyString = "Lei";
  s.CurrencyFormat = 2;
  s.NegCurrFormat = 9;
  s.CurrencyDecimals = 2;
  return s;
}

#ifdef _WIN32
namespace {
std::string LocaleText(LCTYPE type) {
  wchar_t buffer[256];
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 256);
  if (n <= 1)
    return {};
  return Utf8FromWide(std::wstring_view(buffer, static_cast<std::size_t>(n - 1)));
}

} // namespace

TFormatSettings SystemFormatSettings() {
  TFormatSettings s;
  s.DecimalSeparator = LocaleText(LOCALE_SDECIMAL);
  s.ThousandSeparator = LocaleText(LOCALE_STHOUSAND);
  s.ListSeparator = LocaleText(LOCALE_SLIST);
  s.ShortDateFormat = PatternFromWindows(LocaleText(LOCALE_SSHORTDATE), false);
  s.LongDateFormat = PatternFromWindows(LocaleText(LOCALE_SLONGDATE), false);
  s.LongTimeFormat = PatternFromWindows(LocaleText(LOCALE_STIMEFORMAT), true);
  s.ShortTimeFormat = PatternFromWindows(LocaleText(LOCALE_SSHORTTIME), true);
  s.TimeAMString = LocaleText(LOCALE_S1159);
  s.TimePMString = LocaleText(LOCALE_S2359);
  for (int m = 0; m < 12; ++m) {
    s.ShortMonthNames[static_cast<std::size_t>(m)] =
        LocaleText(static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + m));
    s.LongMonthNames[static_cast<std::size_t>(m)] =
        LocaleText(static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + m));
  }
  for (int d = 0; d < 7; ++d) { // Windows counts from Monday
    const auto ours = static_cast<std::size_t>((d + 1) % 7);
    s.ShortDayNames[ours] = LocaleText(static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + d));
    s.LongDayNames[ours] = LocaleText(static_cast<LCTYPE>(LOCALE_SDAYNAME1 + d));
  }
  s.CurrencyString = LocaleText(LOCALE_SCURRENCY);
  s.CurrencyFormat = std::atoi(LocaleText(LOCALE_ICURRENCY).c_str());
  s.NegCurrFormat = std::atoi(LocaleText(LOCALE_INEGCURR).c_str());
  s.CurrencyDecimals = std::atoi(LocaleText(LOCALE_ICURRDIGITS).c_str());
  return s;
}
#else
namespace {

// The locale the environment names for a category, by the order the C library reads it in.
std::string LocaleNameOf(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"})
    if (const char* name = std::getenv(variable); name != nullptr && *name != '\0')
      return name;
  return "C";
}

// C and POSIX (C.UTF-8 too) are the locales of a machine without regional settings.
bool IsPlainCLocale(const std::string& name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// A locale object of our own, so the process locale (which Qt sets) is left alone: the
// categories that name a locale of the machine, C for the others; nothing when none does.
locale_t UserLocale() {
  constexpr std::pair<const char*, int> Categories[] = {{"LC_NUMERIC", LC_NUMERIC_MASK},
                                                        {"LC_TIME", LC_TIME_MASK},
                                                        {"LC_MONETARY", LC_MONETARY_MASK}};
  locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  bool own = false;
  for (const auto& [category, mask] : Categories) {
    const std::string name = LocaleNameOf(category);
    if (locale == static_cast<locale_t>(nullptr) || IsPlainCLocale(name))
      continue;
    // On failure the locale given as base stays valid and unchanged.
    if (locale_t composed = newlocale(mask, name.c_str(), locale);
        composed != static_cast<locale_t>(nullptr)) {
      locale = composed;
      own = true;
    }
  }
  if (!own && locale != static_cast<locale_t>(nullptr)) {
    freelocale(locale);
    return static_cast<locale_t>(nullptr);
  }
  return locale;
}

} // namespace

TFormatSettings SystemFormatSettings() {
  locale_t locale = UserLocale();
  if (locale == static_cast<locale_t>(nullptr))
    return RomanianFormatSettings();
  TFormatSettings s;
  s.DecimalSeparator = Info(RADIXCHAR, locale);
  s.ThousandSeparator = Info(THOUSEP, locale);
  // The C library names no list separator; spreadsheet programs take a semicolon where the
  // comma is the decimal separator.
  s.ListSeparator = s.DecimalSeparator == "," ? ";" : ",";
  bool twelveHour = false;
  s.ShortDateFormat = FromStrftime(Info(D_FMT, locale), twelveHour);
  s.LongTimeFormat = FromStrftime(Info(T_FMT, locale), twelveHour);
  const std::size_t seconds = s.LongTimeFormat.find(":ss");
  s.ShortTimeFormat = seconds == std::string::npos ? s.LongTimeFormat
                                                   : s.LongTimeFormat.substr(0, seconds) +
                                                         s.LongTimeFormat.substr(seconds + 3);
  const std::string am = Info(AM_STR, locale), pm = Info(PM_STR, locale);
  if (!am.empty())
    s.TimeAMString = am;
  if (!pm.empty())
    s.TimePMString = pm;
  for (int m = 0; m < 12; ++m) {
    s.ShortMonthNames[static_cast<std::size_t>(m)] = Info(ABMON_1 + m, locale);
    s.LongMonthNames[static_cast<std::size_t>(m)] = Info(MON_1 + m, locale);
  }
  for (int d = 0; d < 7; ++d) {
    s.ShortDayNames[static_cast<std::size_t>(d)] = Info(ABDAY_1 + d, locale);
    s.LongDayNames[static_cast<std::size_t>(d)] = Info(DAY_1 + d, locale);
  }
  const std::string symbol = Info(CRNCYSTR, locale); // "-$": before, "+$": after
  if (symbol.size() > 1) {
    s.CurrencyString = symbol.substr(1);
    const bool after = symbol[0] == '+';
    // A one-byte number, not a text: the bytes after it belong to other items.
    const bool spaced = nl_langinfo_l(P_SEP_BY_SPACE, locale)[0] == 1;
    s.CurrencyFormat = (after ? 1 : 0) + (spaced ? 2 : 0);
    s.NegCurrFormat = after ? (spaced ? 8 : 5) : (spaced ? 9 : 1);
  }
  const std::string digits = Info(FRAC_DIGITS, locale);
  if (!digits.empty() && digits[0] >= 0 && digits[0] <= 9)
    s.CurrencyDecimals = digits[0];
  freelocale(locale);
  return s;
}
#endif

} // namespace wv
