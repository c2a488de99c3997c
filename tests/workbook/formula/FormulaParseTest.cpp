#include "FormulaBook.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

class Precedence : public testing::TestWithParam<TFormulaCase> {};

TEST_P(Precedence, CalculatesAsTheSpreadsheetDoes) {
  TFormulaBook book;
  EXPECT_EQ(book.Calc(GetParam().Formula), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formula, Precedence,
    testing::Values(TFormulaCase{"=-2^2", "4"}, TFormulaCase{"=2^3^2", "64"},
                    TFormulaCase{"=1+2*3%", "1.06"}, TFormulaCase{"=2+3*4", "14"},
                    TFormulaCase{"=(2+3)*4", "20"}, TFormulaCase{"=10-2-3", "5"},
                    TFormulaCase{"=8/2/2", "2"}, TFormulaCase{"=2^-1", "0.5"},
                    TFormulaCase{"=-3%", "-0.03"}, TFormulaCase{"=--TRUE", "1"},
                    TFormulaCase{"=1&2+3", "\"15\""}, TFormulaCase{"=1+1=2", "TRUE"},
                    TFormulaCase{"=\"a\"&\"b\"=\"AB\"", "TRUE"}, TFormulaCase{"=1<\"a\"", "TRUE"},
                    TFormulaCase{"=\"z\"<FALSE", "TRUE"},
                    TFormulaCase{"=\"He said \"\"hi\"\"\"", "\"He said \"hi\"\""},
                    TFormulaCase{"=1E3+.5", "1000.5"}, TFormulaCase{"= 1 + 2 ", "3"},
                    TFormulaCase{"={1,2;3,4}", "1"}, TFormulaCase{"=SUM({1,2;3,-4})", "2"},
                    TFormulaCase{"=_xlfn.IFS(FALSE,1,TRUE,2)", "2"}, TFormulaCase{"=sum(1,2)", "3"},
                    TFormulaCase{"=1/0", "#DIV/0!"}, TFormulaCase{"=0^-1", "#DIV/0!"},
                    TFormulaCase{"=\"x\"+1", "#VALUE!"}, TFormulaCase{"=#N/A+1", "#N/A"},
                    TFormulaCase{"=\"3\"+1", "4"}, TFormulaCase{"=TRUE+1", "2"},
                    TFormulaCase{"=(-8)^(1/3)", "#NUM!"}, TFormulaCase{"=1E308*10", "#NUM!"}));

class ParseFailure : public testing::TestWithParam<std::string> {};

TEST_P(ParseFailure, EndsWithTheFormulaText) {
  TFormulaBook book;
  const std::string& text = GetParam();
  try {
    book.SetFormula("A1", text);
    FAIL() << "parsed";
  } catch (const EwbFormulaError& error) {
    EXPECT_EQ(error.Message(), "The \"" + text + "\" formula is invalid");
  }
  EXPECT_FALSE(book.Cell("A1").IsFormula());
}

std::string Repeated(const std::string& part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += part;
  return text;
}

INSTANTIATE_TEST_SUITE_P(Formula, ParseFailure,
                         testing::Values("=", "=1+", "=(1", "=1)", "=SUM(1", "=SUM(1,2))", "=\"abc",
                                         "={1,2;3}", "={1,A1}", "=1 2", "=#FOO!", "=IF()",
                                         "=ABS(1,2)", "=$A", "='Sheet", "='Sheet'A1",
                                         "=A1:", "=1..2", "=Sheet1!", "=@", "=[1",
                                         "=" + Repeated("(", 200) + "1" + Repeated(")", 200),
                                         "=" + Repeated("-", 100000) + "1",
                                         "=1" + Repeated("+1", 1000),
                                         "=" + Repeated("ABS(", 300) + "1" + Repeated(")", 300)));

TEST(ParseLimits, ModerateNestingAndLengthParse) {
  TFormulaBook book;
  EXPECT_EQ(book.Calc("=" + Repeated("(", 60) + "1" + Repeated(")", 60)), "1");
  EXPECT_EQ(book.Calc("=0" + Repeated("+1", 400)), "400");
  EXPECT_EQ(book.Calc("=" + Repeated("-", 100) + "1"), "1");
}

} // namespace
} // namespace wv::test
