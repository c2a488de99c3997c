/*
 * Turns a formula text into a parsed expression and attaches it to cells. An array formula's
 * anchor gets the expression with the Array mark. Each other cell of its area gets the same shared
 * expression, together with its offset from the anchor. A shared formula's dependent reuses its
 * master's expression tree and records only how far its references move.
 */
#include "wbFormulaLayer.h"

#include "wbFormula.h"
#include "wbFormulaExpression.h"
#include "wbFormulaLexer.h"
#include "wbFormulaParser.h"
#include "wbWorkbook.h"

#include <algorithm>

namespace wv {
namespace {

void GiveArrayItem(TwbCell& cell, const TwbCell& anchor,
                   const std::shared_ptr<const TwbFormulaExpression>& expression) {
  // The anchor already holds its formula, set by InstallFormula before the area is spanned.
  if (&cell == &anchor)
    return;
  TwbFormulaPlacement placement;
  placement.Array = true;
  placement.ItemRow = cell.RowIndex() - anchor.RowIndex();
  placement.ItemColumn = cell.ColumnIndex() - anchor.ColumnIndex();
  // What the producer stored in the cell is its stand-in where the formula cannot be
  // calculated.
  TwbVariant stored = cell.IsFormula() ? TwbVariant{} : cell.AsVariant();
  cell.SetAsFormula(std::make_unique<TwbFormula>(expression, placement, std::move(stored)));
}

void SpanArea(TwbCell& anchor, TwbCellArea area,
              const std::shared_ptr<const TwbFormulaExpression>& expression) {
  // The area is first cut to the sheet's bounds, and an area lying wholly outside them gives no
  // items.
  area.Top = std::max(area.Top, 0);
  area.Left = std::max(area.Left, 0);
  area.Bottom = std::min(area.Bottom, wbFormulaMaxRows - 1);
  area.Right = std::min(area.Right, wbFormulaMaxColumns - 1);
  if (area.Top > area.Bottom || area.Left > area.Right)
    return;
  TwbWorksheet& sheet = anchor.View();
  const std::int64_t cells =
      static_cast<std::int64_t>(area.Bottom - area.Top + 1) * (area.Right - area.Left + 1);
  // Up to the limit, every position gets a cell, created if absent. Beyond it, only existing cells
  // are visited row by row, so a huge area never creates cells.
  if (cells <= wbFormulaMaxCreatedArrayCells) {
    for (std::int32_t r = area.Top; r <= area.Bottom; ++r)
      for (std::int32_t c = area.Left; c <= area.Right; ++c)
        GiveArrayItem(*sheet.Rows().CreateItem(r)->CreateCell(c), anchor, expression);
    return;
  }
  TwbRows& rows = sheet.Rows();
  TwbDynamicListItem* row = area.Top <= rows.FirstIndex() ? rows.First() : rows.FindItem(area.Top);
  for (; row && row->Index() <= area.Bottom; row = row->Next())
    static_cast<TwbRow*>(row)->EnumCells([&](TwbCell& cell) {
      if (cell.ColumnIndex() >= area.Left && cell.ColumnIndex() <= area.Right)
        GiveArrayItem(cell, anchor, expression);
    });
}

} // namespace

void InstallFormula(TwbCell& cell, const std::string& expression, const TwbCellArea* arrayArea,
                    const TwbVariant& storedValue) {
  std::shared_ptr<const TwbFormulaExpression> parsed;
  // Syntax failures surface as the workbook's formula error carrying the whole text.
  try {
    parsed = ParseFormula(expression);
  } catch (const EwbFormulaSyntax&) {
    throw EwbFormulaError("The \"" + expression + "\" formula is invalid");
  }
  TwbFormulaPlacement placement;
  placement.Array = arrayArea != nullptr;
  // The anchor's formula is set before SpanArea, so GiveArrayItem recognises it by address and
  // leaves it and its stored value alone.
  cell.SetAsFormula(std::make_unique<TwbFormula>(parsed, placement, storedValue));
  if (arrayArea)
    SpanArea(cell, *arrayArea, parsed);
}

void InstallSharedFormula(TwbCell& dependent, const TwbCell& master,
                          const TwbVariant& storedValue) {
  const auto* source = dynamic_cast<const TwbFormula*>(master.AsFormula());
  // A master whose formula was not installed by this layer fails the cast.
  if (!source)
    throw EwbFormulaError("Item not found");
  TwbFormulaPlacement placement;
  // Shifts add up through chains: a master at row 2 with RowShift 1 and a dependent at row 5 give
  // RowShift 4.
  placement.RowShift = source->Placement().RowShift + dependent.RowIndex() - master.RowIndex();
  placement.ColumnShift =
      source->Placement().ColumnShift + dependent.ColumnIndex() - master.ColumnIndex();
  dependent.SetAsFormula(
      std::make_unique<TwbFormula>(source->SharedExpression(), placement, storedValue));
}

} // namespace wv
