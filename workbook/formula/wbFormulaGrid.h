#pragma once
// A block of values that lookup and conditional functions read by position: an area of a
// sheet (read cell by cell, its present cells visited sparsely) or an array.

#include "wbFormulaEvaluator.h"

#include <memory>
#include <optional>

namespace wv {

class TwbFormulaGrid {
public:
  // A reference must have one area (#VALUE! otherwise); a single value is a 1x1 grid.
  TwbFormulaGrid(const TwbFormulaEvaluator& evaluator, const TwbFormulaValue& value);

  std::int32_t Rows() const noexcept { return FRows; }
  std::int32_t Columns() const noexcept { return FColumns; }
  std::int64_t CellCount() const noexcept { return static_cast<std::int64_t>(FRows) * FColumns; }
  // Blank for positions outside the grid.
  TwbFormulaScalar At(std::int32_t row, std::int32_t column) const;
  // The rows and columns given, cut to the grid (null reference for an empty part).
  TwbFormulaGrid Part(std::int32_t top, std::int32_t left, std::int32_t rows,
                      std::int32_t columns) const;
  // The grid resized from its top left corner, as SUMIF's sum range is.
  TwbFormulaGrid Resized(std::int32_t rows, std::int32_t columns) const;
  // Values that are not blank, in row order with their positions in the grid.
  void ForEachPresent(const TwbFormulaCellVisitor& visitor) const;
  // The area on the sheet, for a reference.
  const std::optional<TwbFormulaArea>& Area() const noexcept { return FArea; }

private:
  TwbFormulaGrid(const TwbFormulaGrid& source, std::int32_t top, std::int32_t left,
                 std::int32_t rows, std::int32_t columns);

  const TwbFormulaEvaluator& FEvaluator;
  std::optional<TwbFormulaArea> FArea;
  std::shared_ptr<const TwbFormulaArray> FArray;
  std::int32_t FTop = 0; // the window on the array
  std::int32_t FLeft = 0;
  std::int32_t FRows = 1;
  std::int32_t FColumns = 1;
};

} // namespace wv
