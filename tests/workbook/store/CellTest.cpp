/*
 * Tests for worksheet cells: a fixture owns one workbook with one worksheet, and each test checks
 * one part of cell behaviour. The parts are how typed setters store values, how getters convert
 * between types, how date-time values are range-checked and given a format, how equal strings
 * share one entry in the workbook's string table, and which style a new or default-styled cell
 * ends up with. Style checks read the format ID through the cell's style handle, so they rely on
 * the workbook's style collection handing out shared handles.
 */
#include "ConstantFormula.h"
#include "Exception.h"
#include "wbWorkbook.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wv {
namespace {

class Cells : public testing::Test {
protected:
  // Goes through the sheet's row collection, so every cell a test uses belongs to a row of the
  // fixture's one worksheet.
  TwbCell& Cell(int row, int column) { return *FSheet.Rows().CreateItem(row)->CreateCell(column); }
  // Reads the numeric ID of the data format behind the cell's style, which tests compare against
  // predefined IDs.
  int FormatID(const TwbCell& cell) const {
    return cell.StyleHandle()->DataFormat()->FormatCodeID();
  }

  TwbWorkbook FBook;
  // Declared after FBook because members are initialised in declaration order; a failed reference
  // dynamic_cast would throw std::bad_cast.
  TwbWorksheet& FSheet = dynamic_cast<TwbWorksheet&>(*FBook.AddSheet());
};

TEST_F(Cells, SettersStoreTheirOwnTypeWithoutNormalising) {
  TwbCell& cell = Cell(0, 0);
  EXPECT_EQ(cell.DataType(), cdtBlank);
  EXPECT_TRUE(cell.IsEmpty());
  EXPECT_FALSE(cell.HasValue());
  EXPECT_EQ(cell.StyleHandle(), FBook.CellStyles().DefaultStyle());
  // Table-driven: every case is applied to the same cell in turn, so each setter overwrites what
  // the previous case left, ending with Clear back to blank.
  struct TCase {
    std::function<void(TwbCell&)> Set;
    TwbCellDataType Type;
    bool HasValue;
    double Float;
  };
  // Currency {123456} reads back as 12.3456 through AsFloat, so the scaled value counts
  // ten-thousandths; the empty string and the error still count as having no value.
  const TCase cases[] = {
      {[](auto& c) { c.SetAsFloat(5.0); }, cdtFloat, true, 5},
      {[](auto& c) { c.SetAsString(""); }, cdtString, false, 0},
      {[](auto& c) { c.SetAsString("12"); }, cdtString, true, 0},
      {[](auto& c) { c.SetAsBoolean(true); }, cdtBoolean, true, 1},
      {[](auto& c) { c.SetAsInteger(-7); }, cdtInteger, true, -7},
      {[](auto& c) { c.SetAsCurrency({123456}); }, cdtCurrency, true, 12.3456},
      {[](auto& c) { c.SetAsError(ecDivByZero); }, cdtError, false, 0},
      {[](auto& c) { c.SetAsDateTime(45000.25); }, cdtDateTime, true, 45000.25},
      {[](auto& c) { c.SetAsFormula(std::make_unique<TConstantFormula>(2.5)); }, cdtFormula, true,
       2.5},
      {[](auto& c) { c.Clear(); }, cdtBlank, false, 0},
  };
  for (const TCase& c : cases) {
    c.Set(cell);
    EXPECT_EQ(cell.DataType(), c.Type);
    EXPECT_EQ(cell.HasValue(), c.HasValue) << c.Type;
    EXPECT_EQ(cell.IsEmpty(), c.Type == cdtBlank);
    EXPECT_EQ(cell.IsFormula(), c.Type == cdtFormula);
    EXPECT_DOUBLE_EQ(cell.AsFloat(), c.Float) << c.Type;
  }
  // The free functions accept a null cell pointer: null counts as empty and as not a formula.
  EXPECT_TRUE(IsEmpty(nullptr));
  EXPECT_FALSE(IsFormula(nullptr));
}

TEST_F(Cells, GettersConvertBetweenTypes) {
  TwbCell& cell = Cell(0, 0);
  cell.SetAsFloat(-2.75);
  // -2.75 truncates toward zero to -2 and scales by 10000 to -27500 as currency; any non-zero
  // float, NaN included, reads as true.
  EXPECT_EQ(cell.AsInteger(), -2);
  EXPECT_EQ(cell.AsCurrency().Scaled, -27500);
  EXPECT_TRUE(cell.AsBoolean());
  EXPECT_EQ(cell.AsSharedString(), nullptr);
  EXPECT_EQ(cell.AsFormula(), nullptr);
  cell.SetAsFloat(std::nan(""));
  EXPECT_TRUE(cell.AsBoolean());
  cell.SetAsFloat(3e9);
  // 3e9 lies outside what AsInteger accepts, so the conversion throws instead of returning a
  // wrapped number.
  EXPECT_THROW(cell.AsInteger(), EConvertError);
  cell.SetAsInteger(7);
  // A non-error value reads as #N/A through AsError, while a formula whose result is an error
  // reports that error.
  EXPECT_EQ(cell.AsError(), ecNA);
  cell.SetAsString("text");
  EXPECT_EQ(cell.AsFloat(), 0);
  EXPECT_FALSE(cell.AsBoolean());
  EXPECT_EQ(std::get<std::string>(cell.AsVariant()), "text");
  cell.SetAsFormula(std::make_unique<TConstantFormula>(ecRefErr));
  EXPECT_EQ(cell.AsError(), ecRefErr);
  // The formula is bound to the cell that owns it.
  EXPECT_EQ(cell.AsFormula()->Cell(), &cell);
  cell.SetAsCurrency({15000});
  EXPECT_EQ(cell.AsCurrency().Scaled, 15000);
  // Storing a currency changes the cell's style format as well as its value.
  EXPECT_EQ(FormatID(cell), 7);
  EXPECT_EQ(std::get<TwbCurrency>(cell.AsVariant()).Scaled, 15000);
}

TEST_F(Cells, AsVariantShowsDateFormattedFloatsAsDates) {
  TwbCell& cell = Cell(0, 0);
  // AsVariant decides by the style's format: a float stays a double until a date code such as
  // dd/mm/yyyy is applied, after which it comes back as a date-time value.
  cell.SetAsFloat(45000);
  EXPECT_TRUE(std::holds_alternative<double>(cell.AsVariant()));
  TwbCellStyles& styles = FBook.CellStyles();
  cell.SetStyleHandle(
      styles
          .StyleWithFormat(*cell.StyleHandle(), styles.Formats().AddFormat("dd/mm/yyyy", 164).Get())
          .Get());
  EXPECT_EQ(std::get<TwbDateTimeValue>(cell.AsVariant()).Value, 45000);
  // A negative serial is never shown as a date, even under a date format.
  cell.SetAsFloat(-1);
  EXPECT_TRUE(std::holds_alternative<double>(cell.AsVariant()));
  // A condition followed by literals shows no date.
  cell.SetStyleHandle(styles
                          .StyleWithFormat(*cell.StyleHandle(),
                                           styles.Formats().AddFormat("[=1]\"Y\";\"N\"", 165).Get())
                          .Get());
  cell.SetAsFloat(1);
  EXPECT_TRUE(std::holds_alternative<double>(cell.AsVariant()));
  // A freshly created blank cell gives an empty variant.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Cell(1, 1).AsVariant()));
}

TEST_F(Cells, AsDateTimeSkipsTheMissingLeapDayAndChecksTheRange) {
  // Pairs of stored value and the serial AsDateTime returns: serials 1 to 60 drop by one because
  // of the missing leap day, so 45 becomes 44 and 60 becomes 59, while 61 and fractions below 1
  // are unchanged. Inputs round to nine decimals, so 45000.0000000004 reads as 45000.
  const std::pair<double, double> stored[] = {{45, 44},
                                              {61, 61},
                                              {60, 59},
                                              {1, 0},
                                              {0.5, 0.5},
                                              {-657434, -657434},
                                              {45000.0000000004, 45000},
                                              {2958465.9999999884, 2958465.999999988}};
  for (const auto& [value, expected] : stored) {
    TwbCell& cell = Cell(0, 0);
    cell.SetAsDateTime(value);
    EXPECT_EQ(cell.DataType(), cdtDateTime);
    EXPECT_NEAR(cell.AsDateTime(), expected, 1e-9) << value;
  }
  // A value this far below the range clears the cell to blank, replacing the float it held,
  // instead of throwing.
  TwbCell& cleared = Cell(1, 0);
  cleared.SetAsFloat(3);
  cleared.SetAsDateTime(-700000);
  EXPECT_EQ(cleared.DataType(), cdtBlank);
  // The range runs from -657434 to 2958465.9999999884; the steps just beyond either end, 3e6 and
  // NaN all throw EConvertError naming the value.
  for (double bad : {3e6, -657435.0, 2958466.0, std::nan("")}) {
    try {
      Cell(2, 0).SetAsDateTime(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find("is not a valid date and time"), std::string::npos);
    }
  }
  try {
    Cell(2, 0).SetAsDateTime(3e6);
  } catch (const EConvertError& e) {
    // The value is quoted in its shortest form, so 3e6 appears as 3000000.
    EXPECT_STREQ(e.what(), "'3000000' is not a valid date and time");
  }
}

TEST_F(Cells, AsDateTimeGivesADateFormatOnlyWhereThereIsNone) {
  // A whole-day serial gets format 14, one with a time part gets 22, and one below 1 gets a
  // time-only format.
  TwbCell& day = Cell(0, 0);
  day.SetAsDateTime(45000);
  EXPECT_EQ(FormatID(day), 14);
  TwbCell& moment = Cell(0, 1);
  moment.SetAsDateTime(45000.5);
  EXPECT_EQ(FormatID(moment), 22);
  EXPECT_TRUE(moment.StyleHandle()->DataFormat()->IsDateTime());
  TwbCell& time = Cell(0, 2);
  time.SetAsDateTime(0.25);
  EXPECT_TRUE(time.StyleHandle()->DataFormat()->IsTime());
  moment.SetAsDateTime(45001); // keeps its date-time format
  EXPECT_EQ(FormatID(moment), 22);
  // Cells with equal styles share one handle.
  EXPECT_EQ(Cell(5, 5).StyleHandle(), FBook.CellStyles().DefaultStyle());
  // A second whole-day date needs the same style as day, so it receives the very same handle.
  TwbCell& other = Cell(6, 0);
  other.SetAsDateTime(1000);
  EXPECT_EQ(other.StyleHandle(), day.StyleHandle());
}

TEST_F(Cells, SharedStringsAreSharedByExactTextAndLiveWhileReferred) {
  TwbSharedStringTable& strings = FBook.StringTable();
  TwbCell& a = Cell(0, 0);
  TwbCell& b = Cell(1, 0);
  a.SetAsString("TRY");
  b.SetAsString("TRY");
  // Identical text resolves to one shared entry, so both cells hold the same pointer and the table
  // count stays 1.
  EXPECT_EQ(a.AsSharedString(), b.AsSharedString());
  EXPECT_EQ(strings.Count(), 1u);
  // Texts that differ only in letter case are different texts: each cell keeps its own.
  TwbCell& lower = Cell(2, 0);
  TwbCell& mixed = Cell(3, 0);
  lower.SetAsString("try");
  mixed.SetAsString("Try");
  EXPECT_EQ(strings.Count(), 3u);
  EXPECT_EQ(lower.AsSharedString()->Value(), "try");
  EXPECT_EQ(mixed.AsSharedString()->Value(), "Try");
  EXPECT_EQ(a.AsSharedString()->Value(), "TRY");
  // Clearing one referrer keeps the entry while b still uses it; once b switches to an integer the
  // entry is dropped, taking the count from 3 to 2, and ClearAll empties the table.
  a.Clear();
  EXPECT_EQ(b.AsSharedString()->Value(), "TRY");
  b.SetAsInteger(1);
  EXPECT_EQ(strings.Count(), 2u);
  FBook.ClearAll();
  EXPECT_EQ(strings.Count(), 0u);
}

TEST_F(Cells, NewCellsTakeTheStyleOfTheirRowOrColumnOutsideReading) {
  TwbCellStyles& styles = FBook.CellStyles();
  const TwbCellStyleRef percent = styles.StyleWithFormat(
      *styles.DefaultStyle(), styles.Formats().PredefinedFormats().GetFormatHandleByID(9));
  // A new cell copies its row's style, so the first cell gets the percent style; in the reading
  // states the copy is skipped and the cell gets the default style.
  TwbRow& row = *FSheet.Rows().CreateItem(3);
  row.Style().SetHandle(percent.Get());
  EXPECT_EQ(row.CreateCell(0)->StyleHandle(), percent.Get());
  FBook.SetState(sssReading | sssReadingCells);
  EXPECT_EQ(row.CreateCell(1)->StyleHandle(), styles.DefaultStyle());
}

TEST_F(Cells, TheDefaultCellStyleChangesEveryCellOnTheDefaultStyle) {
  TwbCellStyles& styles = FBook.CellStyles();
  TwbCell& cell = Cell(0, 0);
  const TwbCellStyleRef dated = styles.StyleWithFormat(
      *styles.DefaultStyle(), styles.Formats().PredefinedFormats().GetFormatHandleByID(15));
  // The cell keeps the same default handle, yet its format now reads 15, so the default handle's
  // contents change in place; Reset brings the format back to 0.
  FBook.DefaultCellStyle().SetHandle(*dated);
  EXPECT_EQ(cell.StyleHandle(), styles.DefaultStyle());
  EXPECT_EQ(FormatID(cell), 15);
  FBook.DefaultCellStyle().Reset();
  EXPECT_EQ(FormatID(cell), 0);
}

} // namespace
} // namespace wv
