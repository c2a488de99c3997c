#include "FormulaBook.h"

#include <gtest/gtest.h>

namespace wv::test {
namespace {

std::string Value(TFormulaBook& book, const std::string& address) {
  return Describe(book.Cell(address).AsVariant());
}

std::string Source(TFormulaBook& book, const std::string& address) {
  return book.Cell(address).AsFormula()->SourceText();
}

struct TCopy {
  const char* Master;  // formula at C3
  const char* Address; // of the copy
  const char* Source;
  const char* Value;
};

void PrintTo(const TCopy& c, std::ostream* out) {
  *out << c.Master << " to " << c.Address;
}

class SharedCopy : public testing::TestWithParam<TCopy> {};

// Values are row * 10 + column in A1:E5, so a result names the cells it read.
TEST_P(SharedCopy, MovesRelativePartsOnly) {
  TFormulaBook book;
  for (int row = 1; row <= 5; ++row)
    for (char column = 'A'; column <= 'E'; ++column)
      if (row != 3 || column != 'C')
        book.Set(std::string(1, column) + std::to_string(row), row * 10.0 + (column - 'A' + 1));
  book.SetFormula("C3", GetParam().Master);
  InstallSharedFormula(book.Cell(GetParam().Address), book.Cell("C3"), {});
  EXPECT_EQ(Source(book, GetParam().Address), GetParam().Source);
  EXPECT_EQ(Value(book, GetParam().Address), GetParam().Value);
  EXPECT_EQ(Source(book, "C3"), GetParam().Master);
}

INSTANTIATE_TEST_SUITE_P(Formula, SharedCopy,
                         testing::Values(TCopy{"=B2", "D4", "=C3", "22"},
                                         TCopy{"=B2", "E5", "=D4", "44"},
                                         TCopy{"=$B$2+B2", "D5", "=$B$2+C4", "65"},
                                         TCopy{"=$B2*100+B$2", "D4", "=$B3*100+C$2", "3223"},
                                         TCopy{"=SUM(A1:B2)", "D4", "=SUM(B2:C3)", "143"},
                                         TCopy{"=SUM($A:A)", "D3", "=SUM($A:B)", "315"},
                                         TCopy{"=SUM(1:$2)", "C4", "=SUM(2:$2)", "115"},
                                         TCopy{"=Sheet1!A1", "D3", "=Sheet1!B1", "12"},
                                         TCopy{"=B2", "C2", "=B1", "12"},
                                         TCopy{"=A1", "B2", "=#REF!", "#REF!"},
                                         TCopy{"=SUM(A1, B2)", "D3", "=SUM(B1,C2)", "35"}));

TEST(SharedFormula, MasterWithoutFormulaIsNotFound) {
  TFormulaBook book;
  book.Set("A1", 1.0);
  try {
    InstallSharedFormula(book.Cell("A2"), book.Cell("A1"), {});
    FAIL() << "installed";
  } catch (const EwbFormulaError& error) {
    EXPECT_EQ(error.Message(), "Item not found");
  }
}

TEST(SharedFormula, CopiesOfCopiesAndStoredValues) {
  TFormulaBook book;
  book.Set("A1", 1.0).Set("A2", 2.0).Set("A3", 3.0);
  book.SetFormula("B1", "=A1*2");
  InstallSharedFormula(book.Cell("B2"), book.Cell("B1"), {});
  InstallSharedFormula(book.Cell("B3"), book.Cell("B2"), {});
  EXPECT_EQ(Source(book, "B3"), "=A3*2");
  EXPECT_EQ(Value(book, "B3"), "6");

  book.SetFormula("C1", "=NEWFN(A1)", 5.0);
  InstallSharedFormula(book.Cell("C2"), book.Cell("C1"), 7.0);
  InstallSharedFormula(book.Cell("C3"), book.Cell("C1"), {});
  EXPECT_EQ(Value(book, "C2"), "7");
  EXPECT_EQ(Value(book, "C3"), "#NAME?");
  EXPECT_EQ(Source(book, "C2"), "=NEWFN(A2)");
}

TEST(ArrayFormula, SpansItsArea) {
  TFormulaBook book;
  book.Set("A1", 1.0).Set("A2", 2.0).Set("A3", 3.0).Set("E3", 99.0);
  const TwbCellArea row{0, 2, 0, 5}; // C1:F1
  InstallFormula(book.Cell("C1"), "={1,2,3}", &row, {});
  EXPECT_EQ(Value(book, "C1"), "1");
  EXPECT_EQ(Value(book, "D1"), "2");
  EXPECT_EQ(Value(book, "E1"), "3");
  EXPECT_EQ(Value(book, "F1"), "#N/A");
  EXPECT_EQ(Source(book, "E1"), "={1,2,3}");

  const TwbCellArea column{0, 4, 2, 4}; // E1:E3
  InstallFormula(book.Cell("E1"), "=A1:A3*10", &column, {});
  EXPECT_EQ(Value(book, "E1"), "10");
  EXPECT_EQ(Value(book, "E2"), "20");
  EXPECT_EQ(Value(book, "E3"), "30");
  EXPECT_EQ(book.Cell("E3").AsString(), "30");

  // Formulas elsewhere read the items.
  EXPECT_EQ(book.Calc("=SUM(E1:E3)+D1", "H1"), "62");

  // A single value fills the whole area.
  const TwbCellArea square{5, 0, 6, 1}; // A6:B7
  InstallFormula(book.Cell("A6"), "=SUM(A1:A3)", &square, {});
  EXPECT_EQ(Value(book, "B7"), "6");
}

TEST(ArrayFormula, HugeAreaGivesItemsOnlyToCellsPresent) {
  TFormulaBook book;
  book.Set("B1000000", 0.0);
  const TwbCellArea area{0, 1, 1'048'575, 1};
  InstallFormula(book.Cell("B1"), "=7", &area, {});
  EXPECT_TRUE(book.Cell("B1000000").IsFormula());
  EXPECT_EQ(book.Sheet().Rows().GetItem(500), nullptr);
}

} // namespace
} // namespace wv::test
