#pragma once
// Calculates one formula's tree for the cell it belongs to: operators, references moved
// by the copy's shift, implicit intersection, and the cells it reads (through the
// calculation, which guards against circles and runaway depth).

#include "wbFormulaErrorValue.h"
#include "wbFormulaNode.h"

#include <functional>

namespace wv {

class TwbFormulaCalculation;
class TwbCell;
class TwbWorksheet;

// Largest array a range turns into where an operator works on it whole.
constexpr std::int64_t wbFormulaMaxArrayCells = std::int64_t{1} << 20;

// Where a formula is calculated: its sheet, the cell it stands for (an array formula's
// cells all stand for the top left one) and the shift of its relative references.
struct TwbFormulaSite {
  TwbWorksheet* Sheet = nullptr;
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::int32_t RowShift = 0;
  std::int32_t ColumnShift = 0;
};

using TwbFormulaCellVisitor =
    std::function<void(std::int32_t row, std::int32_t column, const TwbFormulaScalar& value)>;

class TwbFormulaEvaluator {
public:
  TwbFormulaEvaluator(TwbFormulaCalculation& calculation, const TwbFormulaSite& site,
                      bool arrayMode) noexcept
      : FCalculation(calculation), FSite(site), FArrayMode(arrayMode) {}
  TwbFormulaEvaluator(const TwbFormulaEvaluator&) = delete;
  TwbFormulaEvaluator& operator=(const TwbFormulaEvaluator&) = delete;

  TwbFormulaCalculation& Calculation() const noexcept { return FCalculation; }
  const TwbFormulaSite& Site() const noexcept { return FSite; }
  bool ArrayMode() const noexcept { return FArrayMode; }

  // May raise EwbFormulaErrorValue.
  TwbFormulaValue Evaluate(const TwbFormulaNode& node);

  // A single value: a reference by implicit intersection with the formula's cell, an
  // array by its first item. Raises #VALUE! where no single cell applies.
  TwbFormulaScalar Scalar(const TwbFormulaValue& value) const;
  // An array of the value: a reference's single area read whole up to the workbook's used
  // extent (#VALUE! for several areas, #NUM! beyond wbFormulaMaxArrayCells), a single value
  // as a 1x1 array.
  TwbFormulaArray Array(const TwbFormulaValue& value) const;
  TwbFormulaScalar CellValue(TwbWorksheet& sheet, std::int32_t row, std::int32_t column) const;
  TwbFormulaScalar CellValue(const TwbCell& cell) const;
  // Visits the cells present in the area in row order; blank cells are not visited, so the
  // cost follows the cells present, not the area.
  void ForEachCell(const TwbFormulaArea& area, const TwbFormulaCellVisitor& visitor) const;

private:
  TwbFormulaValue EvaluateReference(const TwbFormulaReferenceNode& node) const;
  TwbFormulaValue EvaluateBinary(const TwbFormulaNode& node);
  TwbFormulaValue EvaluateFunction(const TwbFormulaNode& node);
  TwbFormulaValue ReferenceOperator(TwbFormulaOperator op, const TwbFormulaValue& left,
                                    const TwbFormulaValue& right) const;
  // An operator's operand: a single value, or an array where the operator works on many.
  TwbFormulaValue Operand(TwbFormulaValue value) const;

  TwbFormulaCalculation& FCalculation;
  TwbFormulaSite FSite;
  bool FArrayMode;
};

// Applies `op` item by item; a single value or a single row or column is repeated to the
// other's size, and items beyond a smaller array are #N/A.
// The item of a single value or array at (row, column) as itemwise operations see it.
const TwbFormulaScalar& BroadcastItem(const TwbFormulaValue& value, std::int32_t row,
                                      std::int32_t column);

// Items that raise an error become that error.
using TwbFormulaItemOperation =
    std::function<TwbFormulaScalar(const TwbFormulaScalar&, const TwbFormulaScalar&)>;
TwbFormulaValue ApplyItemwise(const TwbFormulaValue& left, const TwbFormulaValue& right,
                              const TwbFormulaItemOperation& op);

} // namespace wv
