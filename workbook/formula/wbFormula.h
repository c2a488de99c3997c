#pragma once
// The formula a cell holds: a parsed expression (shared with every copy of it), where the
// copy stands relative to the cell the text was written for, and the value the producing
// program stored for the cell. The value is calculated each time it is asked for.

#include "wbCellFormula.h"
#include "wbFormulaCalculation.h"
#include "wbFormulaExpression.h"
#include "wbFormulaNode.h"

#include <memory>

namespace wv {

struct TwbFormulaPlacement {
  // Added to the relative parts of every reference: a shared formula's copy.
  std::int32_t RowShift = 0;
  std::int32_t ColumnShift = 0;
  // An array formula: each cell of its area holds one, at its offset from the top left
  // cell, and shows that item of the result.
  bool Array = false;
  std::int32_t ItemRow = 0;
  std::int32_t ItemColumn = 0;
};

class TwbFormula final : public TwbCellFormula {
public:
  TwbFormula(std::shared_ptr<const TwbFormulaExpression> expression,
             const TwbFormulaPlacement& placement, TwbVariant storedValue)
      : FExpression(std::move(expression)), FPlacement(placement),
        FStoredValue(std::move(storedValue)) {}

  std::string SourceText() const override;
  // Numbers come as date-times where the cell's number format reads them as a date or a
  // time, as a number cell's value does; a blank result is 0.
  TwbVariant Value() const override;

  const TwbFormulaExpression& Expression() const noexcept { return *FExpression; }
  const std::shared_ptr<const TwbFormulaExpression>& SharedExpression() const noexcept {
    return FExpression;
  }
  const TwbFormulaPlacement& Placement() const noexcept { return FPlacement; }
  // What a formula this layer does not calculate stands for: the stored value, or #NAME?
  // without one.
  TwbVariant FallbackValue() const;

  // The cell's value within `calculation` (which calls this once per formula).
  TwbFormulaScalar Calculate(TwbFormulaCalculation& calculation) const;

private:
  std::shared_ptr<const TwbFormulaExpression> FExpression;
  TwbFormulaPlacement FPlacement;
  TwbVariant FStoredValue;
};

} // namespace wv
