#include "DateTime.h"
#include "FormulaBook.h"

#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

namespace wv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Counting, FormulaValue,
    testing::Values(
        TFormulaCase{"=COUNT(S!A1:C6)", "12"}, TFormulaCase{"=COUNT(1,\"2\",\"x\",TRUE,A4)", "3"},
        TFormulaCase{"=COUNT(C1,1/0)", "0"}, TFormulaCase{"=COUNTA(S!A1:A6)", "5"},
        TFormulaCase{"=COUNTA(A1:C1,E5)", "3"}, TFormulaCase{"=COUNTBLANK(S!A1:A6)", "1"},
        TFormulaCase{"=COUNTBLANK(S!D:D)", "1048576"}, TFormulaCase{"=AVERAGE(S!B1:B6)", "350"},
        TFormulaCase{"=AVERAGE(A4)", "#DIV/0!"}, TFormulaCase{"=AVERAGE(A1:C1)", "#DIV/0!"},
        TFormulaCase{"=MIN(S!B1:B6,50)", "50"}, TFormulaCase{"=MAX(S!B1:B6)", "600"},
        TFormulaCase{"=MAX(S!A1:A6)", "0"}, TFormulaCase{"=MIN(\"x\")", "#VALUE!"},
        TFormulaCase{"=COUNTIF(S!A1:A6,\"north\")", "2"},
        TFormulaCase{"=COUNTIF(S!B1:B6,\">250\")", "4"},
        TFormulaCase{"=COUNTIF(S!B:B,\"<=200\")", "2"}, TFormulaCase{"=COUNTIF(S!C1:C6,3)", "1"},
        TFormulaCase{"=COUNTIF(S!A1:A6,\"<>south\")", "4"},
        TFormulaCase{"=COUNTIF(S!A1:A6,\"s*\")", "2"},
        TFormulaCase{"=COUNTIF(S!A1:A6,\"?orth\")", "2"},
        TFormulaCase{"=COUNTIF(S!A1:A6,\"\")", "1"},
        TFormulaCase{"=COUNTIF(S!A:A,\"\")", "1048571"},
        TFormulaCase{"=COUNTIF(A1:C1,\"#DIV/0!\")", "1"}, TFormulaCase{"=COUNTIF(A1:A5,TRUE)", "1"},
        TFormulaCase{"=COUNTIF(A1:A5,\">1\")", "2"},
        TFormulaCase{"=COUNTIFS(S!A1:A6,\"north\",S!C1:C6,\"<3\")", "1"},
        TFormulaCase{"=COUNTIFS(S!A:A,\"\",S!D:D,\"\")", "1048571"},
        TFormulaCase{"=COUNTIFS(S!A1:A6,\"*\",S!C1:C5,\">0\")", "#VALUE!"},
        TFormulaCase{"=SUMIF(S!A1:A6,\"south\",S!B1:B6)", "800"},
        TFormulaCase{"=SUMIF(S!B1:B6,\">=400\")", "1500"},
        TFormulaCase{"=SUMIF(S!A:A,\"\",S!B1)", "500"},
        TFormulaCase{"=SUMIF(S!A1:A6,\"~*\",S!B1:B6)", "0"},
        TFormulaCase{"=SUMIFS(S!B1:B6,S!A1:A6,\"south\",S!C1:C6,\">3\")", "600"},
        TFormulaCase{"=SUMIFS(S!B:B,S!A:A,\"<>south\")", "1300"},
        TFormulaCase{"=AVERAGEIF(S!A1:A6,\"north\",S!B1:B6)", "200"},
        TFormulaCase{"=AVERAGEIF(S!A1:A6,\"none\",S!B1:B6)", "#DIV/0!"}));

INSTANTIATE_TEST_SUITE_P(
    Text, FormulaValue,
    testing::Values(
        TFormulaCase{"=LEFT(\"abc\",2)", "\"ab\""}, TFormulaCase{"=LEFT(\"ăîș\")", "\"ă\""},
        TFormulaCase{"=LEFT(\"abc\",-1)", "#VALUE!"}, TFormulaCase{"=RIGHT(\"abc\",5)", "\"abc\""},
        TFormulaCase{"=RIGHT(\"țară\",2)", "\"ră\""},
        TFormulaCase{"=MID(\"abcdef\",2,3)", "\"bcd\""}, TFormulaCase{"=MID(\"abc\",5,1)", "\"\""},
        TFormulaCase{"=MID(\"abc\",0,1)", "#VALUE!"}, TFormulaCase{"=LEN(\"șarpe\")", "5"},
        TFormulaCase{"=LEN(A1:A3)", "#VALUE!"}, TFormulaCase{"=TRIM(\"  a   b  \")", "\"a b\""},
        TFormulaCase{"=UPPER(\"ăbc ș\")", "\"ĂBC Ș\""},
        TFormulaCase{"=LOWER(\"ÎNCĂ\")", "\"încă\""}, TFormulaCase{"=UPPER(C1)", "#DIV/0!"},
        TFormulaCase{"=PROPER(\"hello wORLD-x 2b\")", "\"Hello World-X 2B\""},
        TFormulaCase{"=CONCATENATE(\"a\",1,TRUE)", "\"a1TRUE\""},
        TFormulaCase{"=CONCAT(A1:A3,\"x\")", "\"123x\""},
        TFormulaCase{"=TEXTJOIN(\",\",TRUE,A1:A6)", "\"1,2,3,text,TRUE\""},
        TFormulaCase{"=TEXTJOIN(\"-\",FALSE,\"a\",\"\",\"b\")", "\"a--b\""},
        TFormulaCase{"=CONCAT(A1:C1)", "#DIV/0!"},
        TFormulaCase{"=SUBSTITUTE(\"a-b-c\",\"-\",\"+\")", "\"a+b+c\""},
        TFormulaCase{"=SUBSTITUTE(\"a-b-c\",\"-\",\"+\",2)", "\"a-b+c\""},
        TFormulaCase{"=SUBSTITUTE(\"abc\",\"\",\"x\")", "\"abc\""},
        TFormulaCase{"=REPLACE(\"abcdef\",2,3,\"X\")", "\"aXef\""},
        TFormulaCase{"=REPLACE(\"ab\",9,1,\"X\")", "\"abX\""},
        TFormulaCase{"=FIND(\"b\",\"abcb\")", "2"}, TFormulaCase{"=FIND(\"B\",\"abc\")", "#VALUE!"},
        TFormulaCase{"=FIND(\"b\",\"abcb\",3)", "4"}, TFormulaCase{"=FIND(\"\",\"abc\")", "1"},
        TFormulaCase{"=SEARCH(\"B\",\"abc\")", "2"}, TFormulaCase{"=SEARCH(\"c?\",\"abcd\")", "3"},
        TFormulaCase{"=SEARCH(\"x\",\"abc\")", "#VALUE!"},
        TFormulaCase{"=SEARCH(\"ș\",\"aȘa\")", "2"}, TFormulaCase{"=EXACT(\"a\",\"A\")", "FALSE"},
        TFormulaCase{"=EXACT(1,\"1\")", "TRUE"}, TFormulaCase{"=VALUE(\" 1.5 \")", "1.5"},
        TFormulaCase{"=VALUE(\"12%\")", "0.12"}, TFormulaCase{"=VALUE(\"x\")", "#VALUE!"},
        TFormulaCase{"=N(\"x\")", "0"}, TFormulaCase{"=N(TRUE)", "1"},
        TFormulaCase{"=T(1)", "\"\""}, TFormulaCase{"=T(\"a\")", "\"a\""},
        TFormulaCase{"=1.5&\"\"", "\"1.5\""}));

INSTANTIATE_TEST_SUITE_P(
    Dates, FormulaValue,
    testing::Values(
        TFormulaCase{"=DATE(2024,1,1)", "45292"}, TFormulaCase{"=DATE(2024,14,1)", "45689"},
        TFormulaCase{"=DATE(24,1,1)", "8767"}, TFormulaCase{"=DATE(2024,3,0)", "45351"},
        TFormulaCase{"=DATE(2024,-1,1)", "45231"}, TFormulaCase{"=DATE(1900,1,1)", "1"},
        TFormulaCase{"=DATE(-1,1,1)", "#NUM!"}, TFormulaCase{"=DATE(10000,1,1)", "#NUM!"},
        TFormulaCase{"=TIME(12,30,0)", "0.520833333333333"},
        TFormulaCase{"=TIME(25,0,0)", "0.0416666666666667"}, TFormulaCase{"=TIME(0,-1,0)", "#NUM!"},
        TFormulaCase{"=YEAR(45292)", "2024"}, TFormulaCase{"=MONTH(45351)", "2"},
        TFormulaCase{"=DAY(45351)", "29"}, TFormulaCase{"=YEAR(60)", "1900"},
        TFormulaCase{"=DAY(60)", "29"}, TFormulaCase{"=DAY(59)", "28"},
        TFormulaCase{"=MONTH(61)", "3"}, TFormulaCase{"=YEAR(-1)", "#NUM!"},
        TFormulaCase{"=YEAR(\"x\")", "#VALUE!"}, TFormulaCase{"=HOUR(0.75)", "18"},
        TFormulaCase{"=MINUTE(TIME(1,2,3))", "2"}, TFormulaCase{"=SECOND(TIME(1,2,3))", "3"},
        TFormulaCase{"=HOUR(45292.25)", "6"}, TFormulaCase{"=WEEKDAY(45292)", "2"},
        TFormulaCase{"=WEEKDAY(45292,2)", "1"}, TFormulaCase{"=WEEKDAY(45292,3)", "0"},
        TFormulaCase{"=WEEKDAY(45292,16)", "3"}, TFormulaCase{"=WEEKDAY(1)", "1"},
        TFormulaCase{"=WEEKDAY(45292,9)", "#NUM!"}, TFormulaCase{"=EOMONTH(45292,1)", "45351"},
        TFormulaCase{"=EOMONTH(45351,-2)", "45291"},
        TFormulaCase{"=EDATE(DATE(2024,1,31),1)", "45351"},
        TFormulaCase{"=EDATE(45292,-12)", "44927"}));

// The local clock as a serial date and time in whole seconds, read as a calculation does.
double ClockNow() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, 0);
}

// The number a described value holds, "date 45292" included.
double Number(const std::string& description) {
  return std::stod(description.substr(description.find_last_of(' ') + 1));
}

// NOW and TODAY read the local clock, once per calculation, so one formula sees one moment.
// Bracketed by the test's own reads of the clock, a run across midnight takes either day.
TEST(FormulaClock, NowAndTodayReadTheLocalClock) {
  TFormulaBook book;
  const double before = ClockNow();
  const double now = Number(book.Calc("=NOW()"));
  const double today = Number(book.Calc("=TODAY()"));
  const std::string oneMoment = book.Calc("=INT(NOW())=TODAY()");
  const double after = ClockNow();
  // Described in 15 digits, a moment may read a little off the clock's.
  constexpr double HalfASecond = 0.5 / 86400;
  EXPECT_GE(now, before - HalfASecond);
  EXPECT_LE(now, after + HalfASecond);
  EXPECT_EQ(today, std::floor(today));
  EXPECT_GE(today, std::floor(before));
  EXPECT_LE(today, std::floor(after));
  EXPECT_EQ(oneMoment, "TRUE");
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, FormulaValue,
    testing::Values(
        TFormulaCase{"=VLOOKUP(\"banana\",T!A1:C4,3,FALSE)", "20.5"},
        TFormulaCase{"=VLOOKUP(\"b*\",T!A1:C4,2,FALSE)", "2"},
        TFormulaCase{"=VLOOKUP(\"x\",T!A1:C4,2,FALSE)", "#N/A"},
        TFormulaCase{"=VLOOKUP(\"apple\",T!A1:C4,4,FALSE)", "#REF!"},
        TFormulaCase{"=VLOOKUP(\"apple\",T!A1:C4,0,FALSE)", "#VALUE!"},
        TFormulaCase{"=VLOOKUP(35,T!E1:F5,2)", "\"c\""},
        TFormulaCase{"=VLOOKUP(5,T!E1:F5,2)", "#N/A"},
        TFormulaCase{"=VLOOKUP(99,T!E:F,2,TRUE)", "\"e\""},
        TFormulaCase{"=VLOOKUP(1,T!A:C,3,0)", "3"},
        TFormulaCase{"=VLOOKUP(C1,T!A1:C4,2,0)", "#DIV/0!"},
        TFormulaCase{"=HLOOKUP(3,T!A7:D8,2,FALSE)", "\"y\""},
        TFormulaCase{"=HLOOKUP(2.5,T!A7:D8,2)", "\"x\""}, TFormulaCase{"=MATCH(30,T!E1:E5,0)", "3"},
        TFormulaCase{"=MATCH(35,T!E1:E5)", "3"}, TFormulaCase{"=MATCH(\"CHERRY\",T!A1:A4,0)", "3"},
        TFormulaCase{"=MATCH(5,T!E1:E5,0)", "#N/A"},
        TFormulaCase{"=MATCH(25,{50,40,30,20,10},-1)", "3"},
        TFormulaCase{"=MATCH(1,T!A1:C4,0)", "#N/A"},
        TFormulaCase{"=XLOOKUP(\"date\",T!A1:A4,T!C1:C4)", "40.5"},
        TFormulaCase{"=XLOOKUP(\"zz\",T!A1:A4,T!C1:C4,\"none\")", "\"none\""},
        TFormulaCase{"=XLOOKUP(\"zz\",T!A1:A4,T!C1:C4)", "#N/A"},
        TFormulaCase{"=XLOOKUP(35,T!E1:E5,T!F1:F5,,-1)", "\"c\""},
        TFormulaCase{"=XLOOKUP(35,T!E1:E5,T!F1:F5,,1)", "\"d\""},
        TFormulaCase{"=XLOOKUP(\"c*\",T!A1:A4,T!B1:B4,,2)", "3"},
        TFormulaCase{"=XLOOKUP(3,T!A7:D7,T!A8:D8)", "\"y\""},
        TFormulaCase{"=XLOOKUP(1,T!B1:B4,T!C1:C3)", "#VALUE!"},
        TFormulaCase{"=INDEX(T!A1:C4,2,3)", "20.5"}, TFormulaCase{"=INDEX(T!E1:E5,4)", "40"},
        TFormulaCase{"=INDEX(T!A7:D7,3)", "3"}, TFormulaCase{"=INDEX({1,2;3,4},2,1)", "3"},
        TFormulaCase{"=INDEX(T!A1:C4,5,1)", "#REF!"},
        TFormulaCase{"=SUM(INDEX(T!B1:C4,0,1))", "10"},
        TFormulaCase{"=SUM(T!B1:INDEX(T!B1:B4,3))", "6"},
        TFormulaCase{"=CHOOSE(2,\"a\",\"b\",\"c\")", "\"b\""},
        TFormulaCase{"=CHOOSE(4,1,2)", "#VALUE!"}, TFormulaCase{"=SUM(CHOOSE(1,T!B1:B4,0))", "10"},
        TFormulaCase{"=ROW()", "100"}, TFormulaCase{"=ROW(T!C7)", "7"},
        TFormulaCase{"=COLUMN()", "26"}, TFormulaCase{"=COLUMN(T!D1:F1)", "4"},
        TFormulaCase{"=ROWS(T!A1:C4)", "4"}, TFormulaCase{"=COLUMNS(T!A1:C4)", "3"},
        TFormulaCase{"=ROWS({1,2;3,4})", "2"}, TFormulaCase{"=SUMPRODUCT(ROW(A1:A3)*1)", "6"}));

TEST(DateSystem, SerialsOf1904Workbooks) {
  TFormulaBook book;
  book.Book().OptionsView().DateTimeSystem = dts1904;
  EXPECT_EQ(book.Calc("=DATE(1904,1,1)"), "0");
  EXPECT_EQ(book.Calc("=DATE(2024,1,1)"), "43830");
  EXPECT_EQ(book.Calc("=YEAR(43830)*100+MONTH(43830)"), "202401");
  EXPECT_EQ(book.Calc("=WEEKDAY(0)"), "6");
  EXPECT_EQ(book.Calc("=EOMONTH(0,1)"), "59");
  EXPECT_EQ(book.Calc("=DATE(1903,12,31)"), "#NUM!");
}

} // namespace
} // namespace wv::test
