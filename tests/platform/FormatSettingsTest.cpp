// The regional settings the program and the tool read: the locale the environment names,
// and the Romanian settings on a machine that gives none.

#include "FormatSettings.h"

#include "DateTime.h"
#include "LocaleEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace wv {
namespace {

TEST(FormatSettings, WindowsPatternsBecomeOurs) {
  const struct {
    const char* Windows;
    bool IsTime;
    const char* Ours;
  } cases[] = {
      {"h:mm:ss tt", true, "h:nn:ss am/pm"},
      {"tt h:mm:ss", true, "am/pm h:nn:ss"},
      {"HH:mm:ss", true, "hh:nn:ss"},
      {"H 'h' mm 'min'", true, "h 'h' nn 'min'"},
      {"dd.MM.yyyy", false, "dd.mm.yyyy"},
      {"M/d/yyyy", false, "m/d/yyyy"},
      {"dddd, d MMMM 'de' yyyy", false, "dddd, d mmmm 'de' yyyy"},
      {"'Month' M", false, "'Month' m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatternFromWindows(c.Windows, c.IsTime), c.Ours) << c.Windows;
}

} // namespace
} // namespace wv

#ifndef _WIN32

#include <unistd.h>

namespace wv::test {
namespace {

namespace fs = std::filesystem;

// A folder for LOCPATH with ro_RO.UTF-8 and en_US.UTF-8 made from the C library's locale
// sources, or what kept them from being made.
struct TMadeLocales {
  std::string Folder;
  std::string Missing; // empty when the folder holds both
};

const TMadeLocales& MadeLocales() {
  static const TMadeLocales made = [] {
    const fs::path path = fs::path(::testing::TempDir()) / "wv-locales";
    fs::create_directories(path);
    for (const char* language : {"ro_RO", "en_US"}) {
      const std::string name = language;
      const fs::path target = path / (name + ".UTF-8");
      if (!fs::exists(target / "LC_TIME")) {
        // Made aside and renamed into place: tests running at once never see half a locale.
        const fs::path part = path / (name + ".part-" + std::to_string(getpid()));
        const std::string command =
            "localedef -i " + name + " -f UTF-8 '" + part.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        std::error_code ignored;
        fs::rename(part, target, ignored); // fails when another test was first
        fs::remove_all(part, ignored);
        if (!fs::exists(target / "LC_TIME"))
          return TMadeLocales{
              {},
              "could not make " + name + ".UTF-8 (`" + command + "` gave status " +
                  std::to_string(status) +
                  "): the C library's locale sources and localedef are missing; install the "
                  "locales package (scripts/setup does)"};
      }
    }
    return TMadeLocales{path.string(), {}};
  }();
  return made;
}

struct TLocaleCase {
  const char* Name;
  TEnvironmentValues Environment;
  const char* ShortDate;
  const char* Decimal;
  bool NeedsMadeLocales = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TLocaleCase& c, std::ostream* out) {
  *out << c.Name;
}

class SystemSettings : public ::testing::TestWithParam<TLocaleCase> {};

TEST_P(SystemSettings, FollowTheLocaleOrFallBackToRomanian) {
  const TLocaleCase& c = GetParam();
  auto environment = c.Environment;
  if (c.NeedsMadeLocales) {
    ASSERT_EQ(MadeLocales().Missing, "");
    environment.emplace_back("LOCPATH", MadeLocales().Folder);
  }
  const TLocaleEnvironment scope(environment);
  const TFormatSettings settings = SystemFormatSettings();
  EXPECT_EQ(settings.ShortDateFormat, c.ShortDate);
  EXPECT_EQ(settings.DecimalSeparator, c.Decimal);
  // A CSV file's fields stay apart from its numbers' decimals.
  EXPECT_NE(settings.ListSeparator, settings.DecimalSeparator);
}

const std::string English = "en_US.UTF-8";

INSTANTIATE_TEST_SUITE_P(
    Locales, SystemSettings,
    ::testing::Values(
        // A machine without regional settings of its own.
        TLocaleCase{"NothingSet", {}, "dd.mm.yyyy", ","},
        TLocaleCase{"LangC", {{"LANG", "C"}}, "dd.mm.yyyy", ","},
        TLocaleCase{"LangCUtf8", {{"LANG", "C.UTF-8"}}, "dd.mm.yyyy", ","},
        TLocaleCase{"PosixOverEverything",
                    {{"LC_ALL", "POSIX"}, {"LANG", English}, {"LC_TIME", English}},
                    "dd.mm.yyyy",
                    ",",
                    true},
        // A locale the machine does not have gives no settings either.
        TLocaleCase{"MissingLocale", {{"LANG", "xx_YY.UTF-8"}}, "dd.mm.yyyy", ","},
        // A locale of the machine is read as it is, each category from its own variable;
        // the categories it does not name stay C.
        TLocaleCase{"English", {{"LANG", English}}, "mm/dd/yyyy", ".", true},
        TLocaleCase{
            "EmptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", English}}, "mm/dd/yyyy", ".", true},
        TLocaleCase{
            "EnglishDatesOnly", {{"LANG", "C"}, {"LC_TIME", English}}, "mm/dd/yyyy", ".", true},
        TLocaleCase{"EnglishNumbersOnly",
                    {{"LC_NUMERIC", English}, {"LC_TIME", "xx_YY.UTF-8"}},
                    "mm/dd/yy",
                    ".",
                    true}),
    [](const ::testing::TestParamInfo<TLocaleCase>& info) { return info.param.Name; });

// The built-in Romanian settings are those of the Romanian locale (which has no long date
// pattern of its own), so a machine set to Romanian and one without settings read alike.
TEST(RomanianSettings, AreThoseOfTheRomanianLocale) {
  ASSERT_EQ(MadeLocales().Missing, "");
  const TLocaleEnvironment scope(
      TEnvironmentValues{{"LANG", "ro_RO.UTF-8"}, {"LOCPATH", MadeLocales().Folder}});
  TFormatSettings machine = SystemFormatSettings();
  const TFormatSettings ours = RomanianFormatSettings();
  EXPECT_EQ(machine.LongDateFormat, TFormatSettings().LongDateFormat);
  machine.LongDateFormat = ours.LongDateFormat;
  EXPECT_EQ(machine.DecimalSeparator, ours.DecimalSeparator);
  EXPECT_EQ(machine.ThousandSeparator, ours.ThousandSeparator);
  EXPECT_EQ(machine.ListSeparator, ours.ListSeparator);
  EXPECT_EQ(machine.ShortDateFormat, ours.ShortDateFormat);
  EXPECT_EQ(machine.ShortTimeFormat, ours.ShortTimeFormat);
  EXPECT_EQ(machine.LongTimeFormat, ours.LongTimeFormat);
  EXPECT_EQ(machine.TimeAMString, ours.TimeAMString);
  EXPECT_EQ(machine.TimePMString, ours.TimePMString);
  EXPECT_EQ(machine.ShortMonthNames, ours.ShortMonthNames);
  EXPECT_EQ(machine.LongMonthNames, ours.LongMonthNames);
  EXPECT_EQ(machine.ShortDayNames, ours.ShortDayNames);
  EXPECT_EQ(machine.LongDayNames, ours.LongDayNames);
  EXPECT_EQ(machine.CurrencyString, ours.CurrencyString);
  EXPECT_EQ(machine.CurrencyFormat, ours.CurrencyFormat);
  EXPECT_EQ(machine.NegCurrFormat, ours.NegCurrFormat);
  EXPECT_EQ(machine.CurrencyDecimals, ours.CurrencyDecimals);
  EXPECT_EQ(FormatDateTime(ours.LongDateFormat, EncodeDate(2026, 3, 1), ours), "1 martie 2026");
}

} // namespace
} // namespace wv::test

#endif
