#pragma once
// What a cell needs of a formula: the text it was written as and the value it computes.
// The formula layer (parsing, shared and array formulas, calculation) implements this.

#include "wbVariant.h"

#include <string>

namespace wv {

class TwbSpreadSheetCell;

class TwbSpreadSheetFormula {
public:
  TwbSpreadSheetFormula() = default;
  TwbSpreadSheetFormula(const TwbSpreadSheetFormula&) = delete;
  TwbSpreadSheetFormula& operator=(const TwbSpreadSheetFormula&) = delete;
  virtual ~TwbSpreadSheetFormula() = default;

  // "=" followed by the expression.
  virtual std::string SourceText() const = 0;
  // The current value, calculated when needed; may raise what calculation raises.
  virtual TwbVariant Value() const = 0;

  // The cell that owns the formula; set when the cell takes it.
  TwbSpreadSheetCell* Cell() const noexcept { return FCell; }

private:
  friend class TwbSpreadSheetCell;
  TwbSpreadSheetCell* FCell = nullptr;
};

} // namespace wv
