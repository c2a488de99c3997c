#pragma once
// A workbook for formula tests: cells addressed as "B2" or "Data!B2", formulas installed
// through the layer, and results written as short texts that a table of cases can hold.

#include "wbFormulaLayer.h"
#include "wbWorkbook.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace wv::test {

class TFormulaBook {
public:
  TFormulaBook();

  TwbWorkbook& Book() noexcept { return FBook; }
  TwbWorksheet& Sheet(const std::string& name = "Sheet1");
  // The cell at "A1" or "Name!A1", created.
  TwbCell& Cell(const std::string& address);

  TFormulaBook& Set(const std::string& address, double value);
  TFormulaBook& Set(const std::string& address, const char* value);
  TFormulaBook& Set(const std::string& address, bool value);
  TFormulaBook& SetError(const std::string& address, TwbFormulaErrorCode value);
  TFormulaBook& SetFormula(const std::string& address, const std::string& formula,
                           const TwbVariant& stored = {});

  // Installs `formula` at `address` and describes its value.
  std::string Calc(const std::string& formula, const std::string& address = "Sheet1!Z100");

private:
  TwbWorkbook FBook;
};

// Sheet1: A1:A5 = 1, 2, 3, "text", TRUE; B1:B3 = 10, 20, 30; C1 #DIV/0!; D1 "5".
// Data: B2 = 5. My 'Data': A1 = 100.
// T: A1:C4 fruit names, 1..4, 10.5..40.5; E1:F5 = 10..50 sorted, "a".."e";
//    A7:D8 = 1..4 above "w".."z".
// S: A1:A6 = north, south, North, east, (blank), south; B1:B6 = 100..600; C1:C6 = 1..6.
void FillSample(TFormulaBook& book);

// A formula, the description of its value, and the cell it is installed at.
struct TFormulaCase {
  const char* Formula;
  const char* Expected;
  const char* Address = "Sheet1!Z100";
};

inline void PrintTo(const TFormulaCase& c, std::ostream* out) {
  *out << c.Formula << " at " << c.Address;
}

// Installs each case's formula in a book filled by FillSample.
class FormulaValue : public testing::TestWithParam<TFormulaCase> {};

// "3", "-0.5", "\"text\"", "TRUE", "#N/A", "date 45292": numbers in up to 15 significant
// digits.
std::string Describe(const TwbVariant& value);

} // namespace wv::test
