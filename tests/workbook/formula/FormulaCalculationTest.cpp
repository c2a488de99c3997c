#include "FormatSettings.h"
#include "FormulaBook.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

struct TCase {
  const char* Formula;
  const char* Expected;
  const char* Address = "Sheet1!Z100";
};

void PrintTo(const TCase& c, std::ostream* out) {
  *out << c.Formula << " at " << c.Address;
}

// Sheet1: A1:A3 = 1, 2, 3; A4 "text"; A5 TRUE; B1:B3 = 10, 20, 30; C1 #DIV/0!; D1 "5".
// Data: B2 = 5. My 'Data': A1 = 100.
void FillData(TFormulaBook& book) {
  book.Set("A1", 1.0).Set("A2", 2.0).Set("A3", 3.0).Set("A4", "text").Set("A5", true);
  book.Set("B1", 10.0).Set("B2", 20.0).Set("B3", 30.0).SetError("C1", ecDivByZero);
  book.Set("D1", "5").Set("Data!B2", 5.0).Set("My 'Data'!A1", 100.0);
}

class Calculation : public testing::TestWithParam<TCase> {};

TEST_P(Calculation, GivesTheValue) {
  TFormulaBook book;
  FillData(book);
  EXPECT_EQ(book.Calc(GetParam().Formula, GetParam().Address), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    References, Calculation,
    testing::Values(TCase{"=A1+A2", "3"}, TCase{"=SUM(A1:A3)", "6"}, TCase{"=SUM(A3:A1)", "6"},
                    TCase{"=SUM(A:A)", "6"}, TCase{"=SUM(1:1)", "#DIV/0!"},
                    TCase{"=SUM(A1:B3)", "66"}, TCase{"=SUM($A$1:A3)", "6"},
                    TCase{"=Data!B2*2", "10"}, TCase{"=data!b2", "5"},
                    TCase{"='My ''Data'''!A1+1", "101"}, TCase{"=Missing!A1", "#REF!"},
                    TCase{"=Sheet1!#REF!", "#REF!"}, TCase{"=SUM(A1:B3 B2:C2)", "20"},
                    TCase{"=A1:A2 B1:B2", "#NULL!"}, TCase{"=SUM((A1,B1,A2:A3))", "16"},
                    TCase{"=SUM(A1:A2:B3)", "66"}, TCase{"=E1", "0"}, TCase{"=E1&\"\"", "\"\""},
                    TCase{"=A4", "\"text\""}, TCase{"=A5", "TRUE"}, TCase{"=C1", "#DIV/0!"},
                    TCase{"=D1*2", "10"}, TCase{"=A1:A3", "#VALUE!"}, TCase{"=A1:A3", "2", "C2"},
                    TCase{"=A2:C2", "20", "B7"}, TCase{"=A1:A3*10", "30", "F3"},
                    TCase{"=SUMPRODUCT(A1:A3*B1:B3)", "140"},
                    TCase{"=SUMPRODUCT(A1:A3,B1:B3)", "140"},
                    TCase{"=SUMPRODUCT(A1:A3,B1:B2)", "#VALUE!"},
                    TCase{"=SUMPRODUCT((A1:A5>1)*1)", "4"}, TCase{"=MyName+1", "#NAME?"}));

INSTANTIATE_TEST_SUITE_P(
    MathAndLogic, Calculation,
    testing::Values(
        TCase{"=SUM(1,\"2\",TRUE)", "4"}, TCase{"=SUM(A1:A5)", "6"},
        TCase{"=SUM(A1,\"x\")", "#VALUE!"}, TCase{"=SUM(A1:C1)", "#DIV/0!"},
        TCase{"=SUM({1,\"2\",TRUE})", "1"}, TCase{"=ABS(-2.5)", "2.5"}, TCase{"=INT(-2.5)", "-3"},
        TCase{"=MOD(-7,3)", "2"}, TCase{"=MOD(7,-3)", "-2"}, TCase{"=MOD(1,0)", "#DIV/0!"},
        TCase{"=ROUND(2.675,2)", "2.68"}, TCase{"=ROUND(-2.5,0)", "-3"},
        TCase{"=ROUND(1234.5,-2)", "1200"}, TCase{"=ROUNDUP(1.201,2)", "1.21"},
        TCase{"=ROUNDUP(-1.201,2)", "-1.21"}, TCase{"=ROUNDDOWN(1.299,1)", "1.2"},
        TCase{"=TRUNC(-8.9)", "-8"}, TCase{"=TRUNC(8.96,1)", "8.9"}, TCase{"=POWER(2,10)", "1024"},
        TCase{"=SQRT(16)", "4"}, TCase{"=SQRT(-1)", "#NUM!"}, TCase{"=ABS(A4)", "#VALUE!"},
        TCase{"=IF(1>2,\"a\",\"b\")", "\"b\""}, TCase{"=IF(FALSE,1)", "FALSE"},
        TCase{"=IF(TRUE,,1)", "0"}, TCase{"=IF(\"x\",1,2)", "#VALUE!"},
        TCase{"=IF(TRUE,1,1/0)", "1"}, TCase{"=IFS(A1>5,\"big\",A1>0,\"small\")", "\"small\""},
        TCase{"=IFS(FALSE,1)", "#N/A"}, TCase{"=IFERROR(1/0,\"none\")", "\"none\""},
        TCase{"=IFERROR(C1,7)", "7"}, TCase{"=IFERROR(A1,7)", "1"}, TCase{"=IFNA(#N/A,1)", "1"},
        TCase{"=IFNA(1/0,1)", "#DIV/0!"}, TCase{"=AND(TRUE,1,A1:A5)", "TRUE"},
        TCase{"=AND(TRUE,0)", "FALSE"}, TCase{"=AND(A4)", "#VALUE!"},
        TCase{"=AND(\"x\")", "#VALUE!"}, TCase{"=OR(FALSE,A1)", "TRUE"},
        TCase{"=OR(C1,TRUE)", "#DIV/0!"}, TCase{"=XOR(TRUE,TRUE,TRUE)", "TRUE"},
        TCase{"=NOT(0)", "TRUE"}, TCase{"=ISBLANK(E1)", "TRUE"}, TCase{"=ISBLANK(A1)", "FALSE"},
        TCase{"=ISNUMBER(A1)", "TRUE"}, TCase{"=ISNUMBER(D1)", "FALSE"},
        TCase{"=ISTEXT(D1)", "TRUE"}, TCase{"=ISERROR(C1)", "TRUE"}, TCase{"=ISNA(C1)", "FALSE"},
        TCase{"=ISNA(#N/A)", "TRUE"}, TCase{"=TRUE()", "TRUE"}));

TEST(Calculation, ArrayConditionsInArrayFormulas) {
  TFormulaBook book;
  FillData(book);
  const TwbCellArea area{0, 5, 0, 5};
  InstallFormula(book.Cell("F1"), "=SUM(IF(A1:A3>1,B1:B3,0))", &area, {});
  EXPECT_EQ(Describe(book.Cell("F1").AsVariant()), "50");
  InstallFormula(book.Cell("F1"), "=SUM(IFERROR(1/(A1:A3-2),0))", &area, {});
  EXPECT_EQ(Describe(book.Cell("F1").AsVariant()), "0");
}

TEST(Calculation, CircularReferencesEndInAnError) {
  TFormulaBook book;
  book.SetFormula("A1", "=B1+1").SetFormula("B1", "=A1+1").SetFormula("C1", "=C1");
  book.SetFormula("D1", "=A1*0");
  for (const char* address : {"A1", "B1", "C1", "D1"})
    EXPECT_EQ(Describe(book.Cell(address).AsVariant()), "#REF!") << address;
}

TEST(Calculation, LongChainsNeitherOverflowNorLoop) {
  constexpr int Length = 20000;
  TFormulaBook book;
  for (int row = 1; row < Length; ++row)
    book.SetFormula("A" + std::to_string(row), "=A" + std::to_string(row + 1) + "+1");
  book.Set("A" + std::to_string(Length), 1.0);
  EXPECT_EQ(Describe(book.Cell("A1").AsVariant()), std::to_string(Length));

  // The same chain closed into a circle.
  book.SetFormula("A" + std::to_string(Length), "=A1+1");
  EXPECT_EQ(Describe(book.Cell("A1").AsVariant()), "#REF!");
  EXPECT_EQ(Describe(book.Cell("A777").AsVariant()), "#REF!");
}

TEST(Calculation, UnknownFunctionsAndNamesTakeTheStoredValue) {
  TFormulaBook book;
  book.SetFormula("A1", "=FOO(1)+1", 42.0).SetFormula("A2", "=BAR()");
  book.SetFormula("A3", "=Rate*2", std::string("x")).SetFormula("A4", "=A1+1");
  book.SetFormula("A5", "=[1]Sheet1!A1", true);
  EXPECT_EQ(Describe(book.Cell("A1").AsVariant()), "42");
  EXPECT_EQ(Describe(book.Cell("A2").AsVariant()), "#NAME?");
  EXPECT_EQ(Describe(book.Cell("A3").AsVariant()), "\"x\"");
  EXPECT_EQ(Describe(book.Cell("A4").AsVariant()), "43");
  EXPECT_EQ(Describe(book.Cell("A5").AsVariant()), "TRUE");
  EXPECT_EQ(book.Cell("A1").AsString(), "42");
}

TEST(Calculation, SumOverWholeColumnsVisitsOnlyCellsPresent) {
  TFormulaBook book;
  book.Set("A1", 1.0).Set("A1048576", 2.0).Set("XFD1", 4.0);
  EXPECT_EQ(book.Calc("=SUM(Sheet1!A1:XFD1048576)", "Other!A1"), "7");
  EXPECT_EQ(book.Calc("=SUM(A:A,1:1)", "B2"), "8");
}

class CellText : public testing::Test {
protected:
  void SetUp() override {
    FSaved = FormatSettings();
    TFormatSettings settings;
    settings.DecimalSeparator = ",";
    settings.ShortDateFormat = "dd.mm.yyyy";
    SetFormatSettings(settings);
  }
  void TearDown() override { SetFormatSettings(FSaved); }

  TFormatSettings FSaved;
};

TEST_F(CellText, WritesTheValueOrTheSource) {
  TFormulaBook book;
  book.SetFormula("A1", "=1/4").SetFormula("A2", "=1=1").SetFormula("A3", "=1/0");
  book.SetFormula("A4", "=\"a\"&\"b\"").SetFormula("A5", "=E9");
  EXPECT_EQ(book.Cell("A1").AsString(), "0,25");
  EXPECT_EQ(book.Cell("A2").AsString(), "TRUE");
  EXPECT_EQ(book.Cell("A3").AsString(), "#DIV/0!");
  EXPECT_EQ(book.Cell("A4").AsString(), "ab");
  EXPECT_EQ(book.Cell("A5").AsString(), "0");
  book.Cell("A1").SetShowFormula(bTrue);
  EXPECT_EQ(book.Cell("A1").AsString(), "=1/4");
  book.Book().OptionsView().ShowFormulas = true;
  EXPECT_EQ(book.Cell("A3").AsString(), "=1/0");
}

TEST_F(CellText, DateFormattedCellsShowDates) {
  TFormulaBook book;
  TwbSpreadSheetCell& cell = book.Cell("A1");
  TwbSpreadSheetCellStyles& styles = book.Book().CellStyles();
  cell.SetStyleHandle(
      styles
          .StyleWithFormat(*cell.StyleHandle(),
                           styles.Formats().PredefinedFormats().GetFormatHandleByID(14))
          .Get());
  book.SetFormula("A1", "=45292+1");
  EXPECT_EQ(book.Cell("A1").AsString(), "02.01.2024");
  EXPECT_EQ(Describe(book.Cell("A1").AsVariant()), "date 45293");
}

} // namespace
} // namespace wv::test
