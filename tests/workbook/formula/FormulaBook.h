#pragma once
// A workbook for formula tests: cells addressed as "B2" or "Data!B2", formulas installed
// through the layer, and results written as short texts that a table of cases can hold.

#include "wbFormulaLayer.h"
#include "wbSpreadSheetCore.h"

#include <string>

namespace wv::test {

class TFormulaBook {
public:
  TFormulaBook();

  TwbCustomSpreadSheet& Book() noexcept { return FBook; }
  TwbSpreadSheetTableView& Sheet(const std::string& name = "Sheet1");
  // The cell at "A1" or "Name!A1", created.
  TwbSpreadSheetCell& Cell(const std::string& address);

  TFormulaBook& Set(const std::string& address, double value);
  TFormulaBook& Set(const std::string& address, const char* value);
  TFormulaBook& Set(const std::string& address, bool value);
  TFormulaBook& SetError(const std::string& address, TwbSpreadSheetFormulaErrorCode value);
  TFormulaBook& SetFormula(const std::string& address, const std::string& formula,
                           const TwbVariant& stored = {});

  // Installs `formula` at `address` and describes its value.
  std::string Calc(const std::string& formula, const std::string& address = "Sheet1!Z100");

private:
  TwbCustomSpreadSheet FBook;
};

// "3", "-0.5", "\"text\"", "TRUE", "#N/A", "date 45292": numbers in up to 15 significant
// digits.
std::string Describe(const TwbVariant& value);

} // namespace wv::test
