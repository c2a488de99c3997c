#pragma once
// What a cell needs of a formula: the text it was written as and the value it computes.
// The formula layer (parsing, shared and array formulas, calculation) implements this.

#include "wbVariant.h"

#include <string>

namespace wv {

class TwbCell;

class TwbCellFormula {
public:
  TwbCellFormula() = default;
  TwbCellFormula(const TwbCellFormula&) = delete;
  TwbCellFormula& operator=(const TwbCellFormula&) = delete;
  virtual ~TwbCellFormula() = default;

  // "=" followed by the expression.
  virtual std::string SourceText() const = 0;
  // The current value, calculated when needed; may raise what calculation raises.
  virtual TwbVariant Value() const = 0;

  // The cell that owns the formula; set when the cell takes it.
  TwbCell* Cell() const noexcept { return FCell; }

private:
  friend class TwbCell;
  TwbCell* FCell = nullptr;
};

} // namespace wv
