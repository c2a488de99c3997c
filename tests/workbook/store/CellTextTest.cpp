/*
 * Checks the text a cell shows through AsString, with every case run under two regional settings:
 * one with a decimal comma and day-first dates, one with a decimal point and month-first dates
 * with AM/PM. Small setup builders compose a case: Float styles the cell with a predefined or
 * added number format and stores a float, In1904 switches the date system before another setup
 * runs, and Formula stores a constant formula together with a per-cell show-formula flag. The test
 * body builds a fresh workbook for each setting, so no case sees another's state. A separate test
 * covers TryGetDateTimeValue on float cells.
 */
#include "ConstantFormula.h"
#include "FormatSettingsScope.h"
#include "wbCellText.h"
#include "wbWorkbook.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace wv {
namespace {

using TSetup = std::function<void(TwbCell&, TwbWorkbook&)>;

TSetup Float(double value, const char* code = "General", int id = 300) {
  return [=](TwbCell& cell, TwbWorkbook& book) {
    TwbCellStyles& styles = book.CellStyles();
    // Uses the predefined format with this ID when there is one, such as 14 or 49, and otherwise
    // adds the code under the ID; the new style is the cell's current style with only the format
    // swapped.
    TwbFormatHandle* builtIn = styles.Formats().PredefinedFormats().GetFormatHandleByID(id);
    const TwbFormatRef format =
        builtIn ? TwbFormatRef(builtIn) : styles.Formats().AddFormat(code, id);
    cell.SetStyleHandle(styles.StyleWithFormat(*cell.StyleHandle(), format.Get()).Get());
    cell.SetAsFloat(value);
  };
}

TSetup In1904(TSetup setup) {
  return [=](TwbCell& cell, TwbWorkbook& book) {
    // Set before the inner setup runs; the same serial 45000 then reads as 16.03.2027 instead of
    // 15.03.2023.
    book.OptionsView().DateTimeSystem = dts1904;
    setup(cell, book);
  };
}

// A formula whose result is a number, in a cell of that number format.
TSetup FormulaIn(const char* code, double value) {
  // Float(0, code) only applies the format; the formula then replaces the zero, so the text
  // depends on the formula's result read under that format.
  return [=](TwbCell& cell, TwbWorkbook& book) {
    Float(0, code)(cell, book);
    cell.SetAsFormula(std::make_unique<TConstantFormula>(value));
  };
}

TSetup Formula(TwbVariant value, TwbDefaultBoolean show = bDefault) {
  return [=](TwbCell& cell, TwbWorkbook&) {
    cell.SetAsFormula(std::make_unique<TConstantFormula>(value));
    // bDefault leaves the choice to the sheet view and the workbook options.
    cell.SetShowFormula(show);
  };
}

struct TCase {
  const char* Name;
  TSetup Setup;
  const char* Comma; // decimal comma, dd.mm.yyyy, hh:nn:ss
  const char* Point; // decimal point, m/d/yyyy, h:nn:ss am/pm
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TCase& c, std::ostream* out) {
  *out << c.Name;
}

class CellText : public testing::TestWithParam<TCase> {};

TEST_P(CellText, UnderBothRegionalSettings) {
  for (const auto& [settings, expected] : {std::pair{CommaSettings(), GetParam().Comma},
                                           std::pair{PointSettings(), GetParam().Point}}) {
    // The scope restores the previous settings when each iteration ends, and the workbook is
    // rebuilt inside the loop so changes the setup makes to options do not carry over.
    const TFormatSettingsScope scope(settings);
    TwbWorkbook book;
    auto& sheet = dynamic_cast<TwbWorksheet&>(*book.AddSheet());
    TwbCell& cell = *sheet.Rows().CreateItem(0)->CreateCell(0);
    GetParam().Setup(cell, book);
    // Streaming the separator shows which of the two settings failed.
    EXPECT_EQ(cell.AsString(), expected) << settings.DecimalSeparator;
  }
}

const auto None = [](TwbCell&, TwbWorkbook&) {};

// Currency prints its scaled value with trailing zeros dropped, so -15000 shows as -1.5, and the
// minimum int64 prints every digit.
INSTANTIATE_TEST_SUITE_P(
    Types, CellText,
    testing::Values(
        TCase{"blank", None, "", ""},
        TCase{"string", [](auto& c, auto&) { c.SetAsString(" 12 "); }, " 12 ", " 12 "},
        TCase{"true", [](auto& c, auto&) { c.SetAsBoolean(true); }, "TRUE", "TRUE"},
        TCase{"false", [](auto& c, auto&) { c.SetAsBoolean(false); }, "FALSE", "FALSE"},
        TCase{"div0", [](auto& c, auto&) { c.SetAsError(ecDivByZero); }, "#DIV/0!", "#DIV/0!"},
        TCase{"na", [](auto& c, auto&) { c.SetAsError(ecNA); }, "#N/A", "#N/A"},
        TCase{"integer", [](auto& c, auto&) { c.SetAsInteger(-42); }, "-42", "-42"},
        TCase{"currency", [](auto& c, auto&) { c.SetAsCurrency({123456}); }, "12,3456", "12.3456"},
        TCase{"currency whole", [](auto& c, auto&) { c.SetAsCurrency({-15000}); }, "-1,5", "-1.5"},
        TCase{"currency extreme",
              [](auto& c, auto&) { c.SetAsCurrency({std::numeric_limits<std::int64_t>::min()}); },
              "-922337203685477,5808", "-922337203685477.5808"},
        TCase{"date time cell", [](auto& c, auto&) { c.SetAsDateTime(45000.25); },
              "15.03.2023 06:00:00", "3/15/2023 6:00:00 AM"},
        TCase{"date time cell 1904", In1904([](auto& c, auto&) { c.SetAsDateTime(45000); }),
              "16.03.2027", "3/16/2027"},
        TCase{"formula value", Formula(2.5), "2,5", "2.5"},
        TCase{"formula text", Formula(std::string("abc")), "abc", "abc"},
        TCase{"formula null", Formula(TwbVariant{}), "", ""},
        TCase{"formula shown", Formula(2.5, bTrue), "=SUM(A1:A3)", "=SUM(A1:A3)"},
        TCase{"formula shown by sheet",
              [](auto& c, auto& book) {
                // The sheet view's bTrue shows the formula even though the workbook option is
                // switched off.
                c.View().Options().ShowFormulas = bTrue;
                book.OptionsView().ShowFormulas = false;
                Formula(1.0)(c, book);
              },
              "=SUM(A1:A3)", "=SUM(A1:A3)"},
        TCase{"formula shown by workbook",
              [](auto& c, auto& book) {
                // With the cell left at bDefault, the workbook option alone shows the formula.
                book.OptionsView().ShowFormulas = true;
                Formula(1.0)(c, book);
              },
              "=SUM(A1:A3)", "=SUM(A1:A3)"},
        TCase{"formula hidden by cell",
              [](auto& c, auto& book) {
                // A cell's own bFalse hides the formula despite the workbook option, so its result
                // 1 is shown.
                book.OptionsView().ShowFormulas = true;
                Formula(1.0, bFalse)(c, book);
              },
              "1", "1"}));

// Date codes give a time part only when it rounds to at least a millisecond (45000.000000001 is
// about 0.09 ms, 45000.0000001 about 8.6 ms). Time codes drop whole days while elapsed codes count
// them, showing 1.5 days as 36 hours. Negative or out-of-range serials, invalid codes and codes
// without a date part fall back to general text. General text keeps 15 significant digits, rounds
// ties to even, and uses exponent form below 0.0001 or from 1e15 up.
INSTANTIATE_TEST_SUITE_P(
    Floats, CellText,
    testing::Values(
        TCase{"short date", Float(45000, "", 14), "15.03.2023", "3/15/2023"},
        TCase{"noon", Float(45000.5, "", 22), "15.03.2023 12:00:00", "3/15/2023 12:00:00 PM"},
        TCase{"below half a millisecond", Float(45000.000000001, "", 14), "15.03.2023",
              "3/15/2023"},
        TCase{"nine milliseconds", Float(45000.0000001, "", 14), "15.03.2023 00:00:00",
              "3/15/2023 12:00:00 AM"},
        TCase{"time format", Float(0.75, "h:mm"), "18:00:00", "6:00:00 PM"},
        TCase{"time format past a day", Float(1.75, "h:mm"), "18:00:00", "6:00:00 PM"},
        TCase{"elapsed hours", Float(1.5, "[h]:mm:ss"), "36:00:00", "36:00:00"},
        TCase{"elapsed hours within a day", Float(0.25, "[hh]:mm"), "06:00:00", "6:00:00"},
        TCase{"elapsed minutes", Float(1.5 + 1.0 / 86400, "[mm]:ss"), "2160:01", "2160:01"},
        TCase{"elapsed seconds", Float(0.5, "[s]"), "43200", "43200"},
        TCase{"elapsed negative", Float(-1.5, "[h]:mm"), "-36:00:00", "-36:00:00"},
        TCase{"elapsed beyond counting", Float(1e300, "[h]:mm"), "1E300", "1E300"},
        TCase{"condition and literals", Float(1, "[=1]\"Yes\";\"No\""), "1", "1"},
        TCase{"formula under a time format", FormulaIn("h:mm", 0.375), "09:00:00", "9:00:00 AM"},
        TCase{"formula under a date format", FormulaIn("dd/mm/yyyy", 45000.5),
              "15.03.2023 12:00:00", "3/15/2023 12:00:00 PM"},
        TCase{"formula under elapsed hours", FormulaIn("[h]:mm:ss", 1.5), "36:00:00", "36:00:00"},
        TCase{"formula negative under a date format", FormulaIn("dd/mm/yyyy", -1), "-1", "-1"},
        TCase{"1904 system", In1904(Float(45000, "dd/mm/yyyy")), "16.03.2027", "3/16/2027"},
        TCase{"negative date", Float(-1, "dd/mm/yyyy"), "-1", "-1"},
        TCase{"beyond the last day", Float(2958466, "dd/mm/yyyy"), "2958466", "2958466"},
        TCase{"serial 60", Float(60, "d-mmm-yy"), "28.02.1900", "2/28/1900"},
        TCase{"serial 61", Float(61, "d-mmm-yy"), "01.03.1900", "3/1/1900"},
        TCase{"grouped format", Float(1234.5, "#,##0.00", 4), "1234,5", "1234.5"},
        TCase{"invalid code", Float(0.5, "dd/mm/yyyy;0:00"), "0,5", "0.5"},
        TCase{"quoted text code", Float(45000, "\"day\""), "45000", "45000"},
        TCase{"text format", Float(7.25, "@", 49), "7,25", "7.25"},
        TCase{"hundred", Float(100), "100", "100"}, TCase{"tenth", Float(0.1), "0,1", "0.1"},
        TCase{"sum of tenths", Float(0.1 + 0.2), "0,3", "0.3"},
        TCase{"small", Float(0.0001), "0,0001", "0.0001"},
        TCase{"smaller", Float(0.00001), "1E-5", "1E-5"},
        TCase{"denormal", Float(5e-324), "4,94065645841247E-324", "4.94065645841247E-324"},
        TCase{"fifteen digits", Float(1e14), "100000000000000", "100000000000000"},
        TCase{"sixteen digits", Float(1e15), "1E15", "1E15"},
        TCase{"long whole", Float(1234567890123456), "1,23456789012346E15", "1.23456789012346E15"},
        TCase{"tie to even down", Float(100000000000000.5), "100000000000000", "100000000000000"},
        TCase{"tie to even up", Float(100000000000001.5), "100000000000002", "100000000000002"},
        TCase{"negative half", Float(-0.5), "-0,5", "-0.5"}, TCase{"zero", Float(0), "0", "0"},
        TCase{"infinite", Float(std::numeric_limits<double>::infinity(), "h:mm"), "INF", "INF"},
        TCase{"not a number", Float(std::nan(""), "dd/mm/yyyy"), "NAN", "NAN"}));

TEST(TryGetDateTimeValue, RoundsToNineDecimalsWithinTheDateRange) {
  TwbWorkbook book;
  auto& sheet = dynamic_cast<TwbWorksheet&>(*book.AddSheet());
  TwbCell& cell = *sheet.Rows().CreateItem(0)->CreateCell(0);
  // 45000.0000000004 rounds to nine decimals and comes back as exactly 45000.
  Float(45000.0000000004, "yyyy-mm-dd")(cell, book);
  EXPECT_EQ(TryGetDateTimeValue(cell), 45000.0);
  cell.SetAsFloat(2958465.9999999884);
  EXPECT_TRUE(TryGetDateTimeValue(cell).has_value());
  // The next double above the last accepted serial is out of range, as is a negative serial such
  // as -0.1.
  cell.SetAsFloat(std::nextafter(2958465.9999999884, 3e6));
  EXPECT_FALSE(TryGetDateTimeValue(cell).has_value());
  cell.SetAsFloat(-0.1);
  EXPECT_FALSE(TryGetDateTimeValue(cell).has_value());
  // Only float cells are read as dates here, so a cell stored as a date-time gives no value.
  cell.SetAsDateTime(45000); // not a float cell
  EXPECT_FALSE(TryGetDateTimeValue(cell).has_value());
}

} // namespace
} // namespace wv
