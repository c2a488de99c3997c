/*
 * Wraps a formula value as a rectangle read by position. A single-area reference reads each cell
 * through the evaluator on demand. An array or scalar is held in a shared array and viewed through
 * a top-left window. Part and Resized build new grids through the private constructor, which
 * shifts the sheet area or the array window while sharing the same array, so cutting never copies
 * values.
 */
#include "wbFormulaGrid.h"

#include "wbFormulaErrorValue.h"

#include <algorithm>

namespace wv {

TwbFormulaGrid::TwbFormulaGrid(const TwbFormulaEvaluator& evaluator, const TwbFormulaValue& value)
    : FEvaluator(evaluator) {
  if (const auto* reference = std::get_if<TwbFormulaReference>(&value)) {
    // A reference with several areas has no single rectangle, so it is refused with #VALUE!.
    if (reference->Areas.size() != 1)
      RaiseFormulaError(ecValue);
    FArea = reference->Areas.front();
    FRows = FArea->Rows();
    FColumns = FArea->Columns();
    return;
  }
  if (const auto* array = std::get_if<TwbFormulaArray>(&value)) {
    FArray = std::make_shared<const TwbFormulaArray>(*array);
  } else {
    FArray = std::make_shared<const TwbFormulaArray>(
        TwbFormulaArray{1, 1, {std::get<TwbFormulaScalar>(value)}});
  }
  FRows = FArray->Rows;
  FColumns = FArray->Columns;
}

TwbFormulaGrid::TwbFormulaGrid(const TwbFormulaGrid& source, std::int32_t top, std::int32_t left,
                               std::int32_t rows, std::int32_t columns)
    : FEvaluator(source.FEvaluator), FArea(source.FArea), FArray(source.FArray),
      FTop(source.FTop + top), FLeft(source.FLeft + left), FRows(rows), FColumns(columns) {
  // Offsets are relative to the source grid: for a source area starting at sheet row 10, top 2 and
  // rows 3 give sheet rows 12 to 14.
  if (FArea) {
    FArea->Top += top;
    FArea->Left += left;
    FArea->Bottom = FArea->Top + rows - 1;
    FArea->Right = FArea->Left + columns - 1;
  }
}

TwbFormulaScalar TwbFormulaGrid::At(std::int32_t row, std::int32_t column) const {
  if (row < 0 || column < 0 || row >= FRows || column >= FColumns)
    return {};
  if (FArea)
    return FEvaluator.CellValue(*FArea->Sheet, FArea->Top + row, FArea->Left + column);
  return FArray->At(FTop + row, FLeft + column);
}

TwbFormulaGrid TwbFormulaGrid::Part(std::int32_t top, std::int32_t left, std::int32_t rows,
                                    std::int32_t columns) const {
  top = std::clamp(top, 0, FRows);
  left = std::clamp(left, 0, FColumns);
  // Sizes are cut after the corner is. In a 5-row grid, Part(3, 0, 10, 1) keeps rows 3 and 4 only,
  // and a corner past the end gives zero rows.
  return TwbFormulaGrid(*this, top, left, std::clamp(rows, 0, FRows - top),
                        std::clamp(columns, 0, FColumns - left));
}

TwbFormulaGrid TwbFormulaGrid::Resized(std::int32_t rows, std::int32_t columns) const {
  if (FArea) {
    // A sheet area may reach beyond the source's size, up to the sheet's edge.
    const std::int32_t fitRows = std::min(rows, wbFormulaMaxRows - FArea->Top);
    const std::int32_t fitColumns = std::min(columns, wbFormulaMaxColumns - FArea->Left);
    return TwbFormulaGrid(*this, 0, 0, fitRows, fitColumns);
  }
  // An array cannot grow, so resizing it is only a cut.
  return Part(0, 0, rows, columns);
}

void TwbFormulaGrid::ForEachPresent(const TwbFormulaCellVisitor& visitor) const {
  if (FRows <= 0 || FColumns <= 0)
    return;
  if (FArea) {
    FEvaluator.ForEachCell(
        *FArea, [&](std::int32_t row, std::int32_t column, const TwbFormulaScalar& value) {
          // The evaluator reports sheet coordinates, which are turned back into positions within
          // the grid here.
          visitor(row - FArea->Top, column - FArea->Left, value);
        });
    return;
  }
  for (std::int32_t r = 0; r < FRows; ++r)
    for (std::int32_t c = 0; c < FColumns; ++c)
      if (const TwbFormulaScalar& value = FArray->At(FTop + r, FLeft + c); !IsBlank(value))
        visitor(r, c, value);
}

} // namespace wv
