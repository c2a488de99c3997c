#include "FormatSettings.h"
#include "FormulaBook.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

TEST_P(FormulaValue, IsCalculated) {
  TFormulaBook book;
  FillSample(book);
  EXPECT_EQ(book.Calc(GetParam().Formula, GetParam().Address), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    References, FormulaValue,
    testing::Values(TFormulaCase{"=A1+A2", "3"}, TFormulaCase{"=SUM(A1:A3)", "6"},
                    TFormulaCase{"=SUM(A3:A1)", "6"}, TFormulaCase{"=SUM(A:A)", "6"},
                    TFormulaCase{"=SUM(1:1)", "#DIV/0!"}, TFormulaCase{"=SUM(A1:B3)", "66"},
                    TFormulaCase{"=SUM($A$1:A3)", "6"}, TFormulaCase{"=Data!B2*2", "10"},
                    TFormulaCase{"=data!b2", "5"}, TFormulaCase{"='My ''Data'''!A1+1", "101"},
                    TFormulaCase{"=Missing!A1", "#REF!"}, TFormulaCase{"=Sheet1!#REF!", "#REF!"},
                    TFormulaCase{"=SUM(A1:B3 B2:C2)", "20"}, TFormulaCase{"=A1:A2 B1:B2", "#NULL!"},
                    TFormulaCase{"=SUM((A1,B1,A2:A3))", "16"}, TFormulaCase{"=SUM(A1:A2:B3)", "66"},
                    TFormulaCase{"=E1", "0"}, TFormulaCase{"=E1&\"\"", "\"\""},
                    TFormulaCase{"=A4", "\"text\""}, TFormulaCase{"=A5", "TRUE"},
                    TFormulaCase{"=C1", "#DIV/0!"}, TFormulaCase{"=D1*2", "10"},
                    TFormulaCase{"=A1:A3", "#VALUE!"}, TFormulaCase{"=A1:A3", "2", "C2"},
                    TFormulaCase{"=A2:C2", "20", "B7"}, TFormulaCase{"=A1:A3*10", "30", "F3"},
                    TFormulaCase{"=SUMPRODUCT(A1:A3*B1:B3)", "140"},
                    TFormulaCase{"=SUMPRODUCT(A1:A3,B1:B3)", "140"},
                    TFormulaCase{"=SUMPRODUCT(A1:A3,B1:B2)", "#VALUE!"},
                    TFormulaCase{"=SUMPRODUCT((A1:A5>1)*1)", "4"},
                    TFormulaCase{"=SUMPRODUCT(B:B,S!C:C)", "140"},
                    TFormulaCase{"=SUMPRODUCT((S!A:A=\"south\")*S!B:B)", "800"},
                    TFormulaCase{"=ROWS(A:A)+SUMPRODUCT(ROW(B:B)*(B:B>15))", "1048581"},
                    TFormulaCase{"=MyName+1", "#NAME?"}));

INSTANTIATE_TEST_SUITE_P(
    MathAndLogic, FormulaValue,
    testing::Values(
        TFormulaCase{"=SUM(1,\"2\",TRUE)", "4"}, TFormulaCase{"=SUM(A1:A5)", "6"},
        TFormulaCase{"=SUM(A1,\"x\")", "#VALUE!"}, TFormulaCase{"=SUM(A1:C1)", "#DIV/0!"},
        TFormulaCase{"=SUM({1,\"2\",TRUE})", "1"}, TFormulaCase{"=ABS(-2.5)", "2.5"},
        TFormulaCase{"=INT(-2.5)", "-3"}, TFormulaCase{"=MOD(-7,3)", "2"},
        TFormulaCase{"=MOD(7,-3)", "-2"}, TFormulaCase{"=MOD(1,0)", "#DIV/0!"},
        TFormulaCase{"=ROUND(2.675,2)", "2.68"}, TFormulaCase{"=ROUND(-2.5,0)", "-3"},
        TFormulaCase{"=ROUND(1234.5,-2)", "1200"}, TFormulaCase{"=ROUNDUP(1.201,2)", "1.21"},
        TFormulaCase{"=ROUNDUP(-1.201,2)", "-1.21"}, TFormulaCase{"=ROUNDDOWN(1.299,1)", "1.2"},
        TFormulaCase{"=TRUNC(-8.9)", "-8"}, TFormulaCase{"=TRUNC(8.96,1)", "8.9"},
        TFormulaCase{"=POWER(2,10)", "1024"}, TFormulaCase{"=SQRT(16)", "4"},
        TFormulaCase{"=SQRT(-1)", "#NUM!"}, TFormulaCase{"=ABS(A4)", "#VALUE!"},
        TFormulaCase{"=IF(1>2,\"a\",\"b\")", "\"b\""}, TFormulaCase{"=IF(FALSE,1)", "FALSE"},
        TFormulaCase{"=IF(TRUE,,1)", "0"}, TFormulaCase{"=IF(\"x\",1,2)", "#VALUE!"},
        TFormulaCase{"=IF(TRUE,1,1/0)", "1"},
        TFormulaCase{"=IFS(A1>5,\"big\",A1>0,\"small\")", "\"small\""},
        TFormulaCase{"=IFS(FALSE,1)", "#N/A"}, TFormulaCase{"=IFERROR(1/0,\"none\")", "\"none\""},
        TFormulaCase{"=IFERROR(C1,7)", "7"}, TFormulaCase{"=IFERROR(A1,7)", "1"},
        TFormulaCase{"=IFNA(#N/A,1)", "1"}, TFormulaCase{"=IFNA(1/0,1)", "#DIV/0!"},
        TFormulaCase{"=AND(TRUE,1,A1:A5)", "TRUE"}, TFormulaCase{"=AND(TRUE,0)", "FALSE"},
        TFormulaCase{"=AND(A4)", "#VALUE!"}, TFormulaCase{"=AND(\"x\")", "#VALUE!"},
        TFormulaCase{"=OR(FALSE,A1)", "TRUE"}, TFormulaCase{"=OR(C1,TRUE)", "#DIV/0!"},
        TFormulaCase{"=XOR(TRUE,TRUE,TRUE)", "TRUE"}, TFormulaCase{"=NOT(0)", "TRUE"},
        TFormulaCase{"=ISBLANK(E1)", "TRUE"}, TFormulaCase{"=ISBLANK(A1)", "FALSE"},
        TFormulaCase{"=ISNUMBER(A1)", "TRUE"}, TFormulaCase{"=ISNUMBER(D1)", "FALSE"},
        TFormulaCase{"=ISTEXT(D1)", "TRUE"}, TFormulaCase{"=ISERROR(C1)", "TRUE"},
        TFormulaCase{"=ISNA(C1)", "FALSE"}, TFormulaCase{"=ISNA(#N/A)", "TRUE"},
        TFormulaCase{"=ISERR(C1)", "TRUE"}, TFormulaCase{"=ISERR(#N/A)", "FALSE"},
        TFormulaCase{"=ERROR.TYPE(C1)", "2"}, TFormulaCase{"=ERROR.TYPE(1)", "#N/A"},
        TFormulaCase{"=TYPE(A1)+TYPE(A4)*10+TYPE(A5)*100", "421"},
        TFormulaCase{"=TYPE(1/0)+TYPE(A1:A2)+TYPE(E1)", "81"}, TFormulaCase{"=TRUE()", "TRUE"}));

TEST(Calculation, ArrayConditionsInArrayFormulas) {
  TFormulaBook book;
  FillSample(book);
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

TEST(Calculation, ArraysBeyondTheBoundGiveAnError) {
  std::string row = "{1", column = "{1";
  for (int i = 1; i < 1100; ++i) {
    row += ",1";
    column += ";1";
  }
  TFormulaBook book;
  EXPECT_EQ(book.Calc("=SUM(" + row + "}+" + column + "})"), "#NUM!");
  EXPECT_EQ(book.Calc("=ROWS(" + row + "})*COLUMNS(" + row + "})"), "1100");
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
  TwbCell& cell = book.Cell("A1");
  TwbCellStyles& styles = book.Book().CellStyles();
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
