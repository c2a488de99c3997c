/*
 * Tests the parser that turns a format code into sections of typed elements, and the system
 * sections taken from the regional settings. Classify parses a code with an optional id and maps
 * the result to a class: an empty optional means Invalid, and date-time is split by IsTimeFormat.
 * A parameterised table covers dates, brackets, numbers, fractions and section rules. Further
 * tests check the month-or-minutes choice, the details of parsed elements, and how ids 14 and 22
 * and the [$-F800] and [$-F400] tags follow the user's patterns. The SystemFormats fixture saves
 * the settings and restores them around tests that change them.
 */
#include "FormatSettings.h"
#include "wbNumberFormatParser.h"
#include "wbNumberFormatSystemSections.h"

#include <gtest/gtest.h>
#include <vector>

namespace wv {
namespace {

// What a code classifies as: invalid, general, numeric, text, date (date-time but not a
// time format) or time.
enum TClass { Invalid, General, Numeric, Text, Date, Time };

// The id defaults to -1, meaning no format id. Ids 14 and 22 make the result follow the user's
// patterns.
TClass Classify(std::string_view code, int id = -1) {
  const std::optional<TwbNumberFormatCode> parsed = TwbNumberFormatParser::Parse(code, id);
  if (!parsed)
    return Invalid;
  switch (parsed->ValueType()) {
  case nftDateTime:
    return parsed->IsTimeFormat() ? Time : Date;
  case nftGeneral:
    return General;
  case nftNumeric:
    return Numeric;
  case nftText:
    return Text;
  }
  // Reached only if ValueType returns a value outside the four handled enumerators.
  return Invalid;
}

struct TCase {
  const char* Code;
  TClass Expected;
};

// gtest uses this overload to print a case as its code in failure messages.
void PrintTo(const TCase& c, std::ostream* out) {
  *out << c.Code;
}

class FormatCodeClass : public testing::TestWithParam<TCase> {};

TEST_P(FormatCodeClass, Classifies) {
  EXPECT_EQ(Classify(GetParam().Code), GetParam().Expected) << GetParam().Code;
}

// Some rows worth noting: "mm:ss" is Time because mm next to ss reads as minutes, and "a" alone is
// Numeric while "aaaa" is Date. "0.00e+00" is Invalid but "0.00E+00" is Numeric. "@;dd/mm/yyyy" is
// Invalid while "dd/mm/yyyy;@" is a Date, and five non-empty sections ("0;-0;0;0;0") are Invalid.
INSTANTIATE_TEST_SUITE_P(
    Codes, FormatCodeClass,
    testing::Values(
        // dates, times, the month-or-minutes rule
        TCase{"dd/mm/yyyy", Date}, TCase{"yyyy-mm-dd hh:mm:ss", Date}, TCase{"d-mmm-yy", Date},
        TCase{"mmmmm", Date}, TCase{"h:mm", Time}, TCase{"mm:ss", Time}, TCase{"[h]:mm:ss", Time},
        TCase{"mm:ss.0", Time}, TCase{"hh:mm:ss.000", Time}, TCase{"h:mm AM/PM", Time},
        TCase{"h:mm a/p", Time}, TCase{"aaaa", Date}, TCase{"a", Numeric}, TCase{"ggg e", Date},
        TCase{"bbbb", Date}, TCase{"[mm]:ss", Time},
        // brackets: colours, locales, conditions
        TCase{"[$-409]d-mmm-yy", Date}, TCase{"[Red]h:mm", Time}, TCase{"[Color12]h:mm", Time},
        TCase{"[Red]0.00", Numeric}, TCase{"[>100]0.00", Numeric}, TCase{"[<1]h:mm", Time},
        TCase{"[=1]\"Yes\";\"No\"", Numeric}, TCase{"[Red][<0]\"-\"", Numeric},
        TCase{"[$€-418]#,##0.00", Numeric}, TCase{"0.00[Blue]", Numeric},
        TCase{"h:mm AM/PM[h]", Invalid}, TCase{"h:[h]:mm AM/PM", Invalid},
        TCase{"h:[m]:[s]", Invalid}, TCase{"d[$-409][$-418]", Invalid}, TCase{"[0.0", Numeric},
        // a bracket that cannot open a date-time section becomes a condition
        TCase{"[>=100][Red]0", Numeric}, TCase{"[<1][Red]h", Time},
        // general, numbers, text
        TCase{"General", General}, TCase{"GENERAL", General}, TCase{"general", General},
        TCase{"General General", Invalid}, TCase{"0.00E+00", Numeric}, TCase{"0.00e+00", Invalid},
        TCase{"0.00E00", Numeric}, TCase{"##0.0E+0", Numeric}, TCase{"0.0E+0d", Invalid},
        TCase{"#,##0.00_);[Red](#,##0.00)", Numeric}, TCase{"0%", Numeric}, TCase{"@", Text},
        TCase{"\"Total\" @", Text}, TCase{"\"text only\"", Numeric}, TCase{";", Numeric},
        TCase{"\\d\\a\\y 0", Numeric}, TCase{"*-0", Numeric}, TCase{"_(0", Numeric},
        TCase{"E0", Invalid}, TCase{"/", Invalid}, TCase{"0:00", Invalid}, TCase{"0 d", Invalid},
        TCase{"@ 0", Invalid},
        // fractions
        TCase{"# ?/?", Numeric}, TCase{"# ?\?/16", Numeric}, TCase{"?/123456", Invalid},
        TCase{"0.0/4", Invalid}, TCase{"#,##0/4", Invalid}, TCase{"#,##0 ?/4", Numeric},
        TCase{"# ?/", Invalid}, TCase{"# ?/?.", Invalid},
        // sections
        TCase{"dd/mm/yyyy;@", Date}, TCase{"@;dd/mm/yyyy", Invalid}, TCase{"0.00;0:00", Invalid},
        TCase{"dd/mm/yyyy;0:00", Invalid}, TCase{"0;-0;0;@", Numeric},
        TCase{"0;-0;0;General", Numeric}, TCase{"0;-0;0;General;", Numeric},
        TCase{"0;-0;0;0;0", Invalid}, TCase{"0;-0;0;@;", Invalid}, TCase{"h:mm;0;0;;", Time}));

TEST(FormatCodeParser, MonthOrMinutesFollowsTheNearestDateOrTimePart) {
  // The lambda keeps only the kinds of the first section's date or time parts, in order.
  auto kinds = [](std::string_view code) {
    std::vector<TwbNumberFormatElementKind> result;
    const TwbNumberFormatCode parsed = *TwbNumberFormatParser::Parse(code, -1);
    for (const TwbNumberFormatElement& e : parsed.Sections[0].Elements)
      if (e.IsDateOrTimePart())
        result.push_back(e.Kind);
    return result;
  };
  // The same "m" is a month before d and yy, but minutes after h.
  EXPECT_EQ(kinds("m/d/yy h:mm"), (std::vector{nfeMonth, nfeDay, nfeYear, nfeHours, nfeMinutes}));
  EXPECT_EQ(kinds("mm:ss"), (std::vector{nfeMinutes, nfeSeconds}));
  // m counts as minutes after h even with AM/PM between them, and "mmm" counts as minutes when ss
  // follows.
  EXPECT_EQ(kinds("h AM/PM m"), (std::vector{nfeHours, nfeAmPm, nfeMinutes}));
  EXPECT_EQ(kinds("mmm ss"), (std::vector{nfeMinutes, nfeSeconds}));
}

TEST(FormatCodeParser, ElementsCarryTheirDetails) {
  const TwbNumberFormatCode code =
      *TwbNumberFormatParser::Parse("[$€-418]# ?\?/16;[Red]h:mm AM/PM", -1);
  ASSERT_EQ(code.Sections.size(), 2u);
  EXPECT_TRUE(code.IsConditional());
  const TwbNumberFormatSection& fraction = code.Sections[0];
  EXPECT_EQ(fraction.Kind, nskFraction);
  EXPECT_EQ(fraction.LocaleID, 0x418);
  EXPECT_EQ(fraction.Currency, "€");
  EXPECT_EQ(fraction.Elements.back().Kind, nfeFixedDenominator);
  EXPECT_EQ(fraction.Elements.back().Value, 16);
  const TwbNumberFormatSection& time = code.Sections[1];
  EXPECT_EQ(time.Elements.front().Kind, nfeColor);
  // The hours element is marked twelve-hour because the section ends in AM/PM.
  EXPECT_TRUE(time.Elements[1].TwelveHour);
  EXPECT_EQ(time.Elements.back().Designator(), nfdAmPm);
}

class SystemFormats : public testing::Test {
protected:
  // Saving in SetUp and restoring in TearDown keeps each Use call from leaking into later tests.
  void SetUp() override { FSaved = FormatSettings(); }
  void TearDown() override { SetFormatSettings(FSaved); }
  // Only the four patterns are set, and every other field keeps the default of TFormatSettings.
  static void Use(const char* shortDate, const char* shortTime, const char* longDate,
                  const char* longTime) {
    TFormatSettings s;
    s.ShortDateFormat = shortDate;
    s.ShortTimeFormat = shortTime;
    s.LongDateFormat = longDate;
    s.LongTimeFormat = longTime;
    SetFormatSettings(s);
  }
  TFormatSettings FSaved;
};

TEST_F(SystemFormats, Ids14And22FollowTheUserPatternsWhateverTheCode) {
  Use("dd.mm.yyyy", "hh:nn", "d mmmm yyyy", "hh:nn:ss");
  // With id 14 or 22 the code text is ignored: "0.00" with id 14 and the empty code with id 22 are
  // both Date.
  EXPECT_EQ(Classify("0.00", 14), Date);
  EXPECT_EQ(Classify("", 22), Date);
  // Without an id, [$-F800] follows the long date pattern and [$-F400] follows the long time
  // pattern.
  EXPECT_EQ(Classify("[$-F800]dddd, mmmm dd, yyyy"), Date);
  EXPECT_EQ(Classify("[$-F400]h:mm:ss AM/PM"), Time);
  Use("m/d/yyyy", "h:nn am/pm", "dddd", "h:nn:ss.zzz am/pm");
  EXPECT_EQ(Classify("m/d/yy", 14), Date);
  EXPECT_EQ(Classify("[$-F400]h:mm:ss AM/PM"), Time);
  // A short date made of time parts only, however unusual, makes id 14 a time format.
  Use("hh:nn", "hh:nn", "\"day\" dd", "\"at\" hh:nn");
  EXPECT_EQ(Classify("m/d/yy", 14), Time);
  // Id 14 wins over the [$-F800] tag: the short date holds only time parts, so the code is Time,
  // and without the id the same code is Date.
  EXPECT_EQ(Classify("[$-F800]dddd", 14), Time);
  EXPECT_EQ(Classify("[$-F800]dddd"), Date);
  // [$-F400] follows the long time pattern "\"at\" hh:nn", so it is Time even though its own text
  // is "dddd".
  EXPECT_EQ(Classify("[$-F400]dddd"), Time);
}

// Pattern letters are turned into format-code letters: nn becomes mm, zzz becomes 000 and am/pm
// becomes AM/PM. Quoted text comes back with escaped characters ("de" becomes \d\e, 'at' becomes
// \at), and a bare @ is escaped.
TEST(FormatCodeOfPattern, KeepsPartsAndEscapesText) {
  EXPECT_EQ(FormatCodeOfPattern("dd.mm.yyyy"), "dd.mm.yyyy");
  EXPECT_EQ(FormatCodeOfPattern("hh:nn:ss.zzz am/pm"), "hh:mm:ss.000 AM/PM");
  EXPECT_EQ(FormatCodeOfPattern("\"de\" d 'at' h"), "\\d\\e d \\at h");
  EXPECT_EQ(FormatCodeOfPattern("yyyy-mm-dd @ h"), "yyyy-mm-dd \\@ h");
}

} // namespace
} // namespace wv
