// The command line of wvarnolet-xlsx: options anywhere around the file, help, and the wrong
// calls with what is wrong with them.

#include "wvarnoletXlsxArgs.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

// Positional aggregate: the wrong calls spell out the fields before Error, which leaves ShortDate
// and LongTime empty there; those fields are checked only for Run. The defaults are the settings a
// call expects when no option changes them, since parsing starts from a default TFormatSettings.
struct TCallCase {
  const char* Name;
  std::vector<std::string> Args;
  TToolAction Action;
  const char* Command = "";
  const char* File = "";
  const char* Decimal = ".";
  const char* ShortDate = "mm/dd/yyyy";
  const char* LongTime = "hh:nn:ss";
  const char* Error = "";
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCallCase& c, std::ostream* out) {
  *out << c.Name;
}

// Parameterized over the case table below, one test for each case.
class XlsxArguments : public ::testing::TestWithParam<TCallCase> {};

// Action and Error are compared for every case. Command, file and settings only mean something for
// a call that runs, so the test stops there for help, version and wrong calls.
TEST_P(XlsxArguments, MakeTheirCall) {
  const TCallCase& c = GetParam();
  const TXlsxCall call = ParseXlsxArguments(c.Args, TFormatSettings());
  EXPECT_EQ(call.Action, c.Action);
  EXPECT_EQ(call.Error, c.Error);
  if (c.Action != TToolAction::Run)
    return;
  EXPECT_EQ(call.Command, c.Command);
  EXPECT_EQ(call.File, c.File);
  EXPECT_EQ(call.Settings.DecimalSeparator, c.Decimal);
  EXPECT_EQ(call.Settings.ShortDateFormat, c.ShortDate);
  EXPECT_EQ(call.Settings.LongTimeFormat, c.LongTime);
}

// Short local names so that the case table reads as a list of calls.
constexpr TToolAction Run = TToolAction::Run, Help = TToolAction::Help,
                      Version = TToolAction::Version, Wrong = TToolAction::Wrong;

// Each case's Name becomes its test name, so every Name must be unique and made only of letters,
// digits and underscores, as gtest requires. The table shows options anywhere around the command
// and the file, a later option winning, "--" making "--decimal" a file name, and help taking
// precedence over a wrong option. Version is also accepted next to a command and a file.
INSTANTIATE_TEST_SUITE_P(
    Calls, XlsxArguments,
    ::testing::Values(
        TCallCase{"Plain", {"cells", "a.xlsx"}, Run, "cells", "a.xlsx"},
        TCallCase{"OptionsAfterTheFile",
                  {"settlement", "a.xlsx", "--decimal", ",", "--short-date", "dd.mm.yyyy"},
                  Run,
                  "settlement",
                  "a.xlsx",
                  ",",
                  "dd.mm.yyyy"},
        TCallCase{"OptionsBeforeTheFile",
                  {"cells", "--decimal", ",", "a.xlsx"},
                  Run,
                  "cells",
                  "a.xlsx",
                  ","},
        TCallCase{"OptionsBeforeTheCommand",
                  {"--long-time", "hh:nn", "cells", "a.xlsx"},
                  Run,
                  "cells",
                  "a.xlsx",
                  ".",
                  "mm/dd/yyyy",
                  "hh:nn"},
        TCallCase{"ValuesAfterEquals",
                  {"cells", "--decimal=,", "--short-date=d/m/yy", "a.xlsx"},
                  Run,
                  "cells",
                  "a.xlsx",
                  ",",
                  "d/m/yy"},
        TCallCase{"ALaterOptionWins",
                  {"cells", "--decimal", ",", "a.xlsx", "--decimal", "'"},
                  Run,
                  "cells",
                  "a.xlsx",
                  "'"},
        TCallCase{
            "DoubleDashEndsTheOptions", {"cells", "--", "--decimal"}, Run, "cells", "--decimal"},
        // A lone dash is a file name here; running refuses it.
        TCallCase{"DashIsTheFile", {"cells", "-"}, Run, "cells", "-"},
        TCallCase{"Help", {"--help"}, Help},
        TCallCase{"ShortHelpAnywhere", {"cells", "a.xlsx", "-h"}, Help},
        TCallCase{"HelpOverAWrongCall", {"rows", "--bogus", "--help"}, Help},
        TCallCase{"Version", {"cells", "--version"}, Version},
        TCallCase{
            "Nothing", {}, Wrong, "", "", ".", "", "", "sunt necesare o comanda si un fisier"},
        TCallCase{"UnknownCommand",
                  {"rows", "a.xlsx"},
                  Wrong,
                  "",
                  "",
                  ".",
                  "",
                  "",
                  "comanda necunoscuta: rows"},
        TCallCase{"NoFile",
                  {"--decimal", ",", "cells"},
                  Wrong,
                  "",
                  "",
                  ".",
                  "",
                  "",
                  "este necesar un fisier"},
        TCallCase{"TwoFiles",
                  {"cells", "a.xlsx", "b.xlsx"},
                  Wrong,
                  "",
                  "",
                  ".",
                  "",
                  "",
                  "un singur fisier: b.xlsx este in plus"},
        TCallCase{"UnknownOption",
                  {"cells", "a.xlsx", "--decimals=,"},
                  Wrong,
                  "",
                  "",
                  ".",
                  "",
                  "",
                  "optiune necunoscuta: --decimals"},
        TCallCase{"UnknownShortOption",
                  {"cells", "-x", "a.xlsx"},
                  Wrong,
                  "",
                  "",
                  ".",
                  "",
                  "",
                  "optiune necunoscuta: -x"},
        TCallCase{"OptionWithoutValue",
                  {"cells", "a.xlsx", "--short-date"},
                  Wrong,
                  "",
                  "",
                  ".",
                  "",
                  "",
                  "--short-date cere o valoare"},
        TCallCase{"OptionWithEmptyValue",
                  {"cells", "--decimal=", "a.xlsx"},
                  Wrong,
                  "",
                  "",
                  ".",
                  "",
                  "",
                  "--decimal cere o valoare care nu este goala"}),
    [](const ::testing::TestParamInfo<TCallCase>& info) { return info.param.Name; });

} // namespace
} // namespace wv::test
