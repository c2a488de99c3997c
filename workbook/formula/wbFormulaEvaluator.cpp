/*
 * Evaluates a parsed formula tree for one site: references become areas, operators apply item by
 * item with broadcasting, and function nodes get their argument nodes unevaluated. Errors travel
 * two ways: as thrown EwbFormulaErrorValue during evaluation, and as error scalars inside results.
 * Guarded turns an error thrown by an item operation back into that item. Operand decides whether
 * a reference operand becomes one cell by implicit intersection or a whole array, depending on
 * FArrayMode. EvaluateFunction raises that mode for functions with ArrayArguments and restores it
 * afterwards. Each Evaluate call holds a depth guard of the shared calculation, and formula cells
 * are read through that calculation.
 */
#include "wbFormulaEvaluator.h"

#include "wbFormulaCalculation.h"
#include "wbFormulaConvert.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaFunctions.h"
#include "wbWorkbook.h"

#include <algorithm>
#include <cmath>

namespace wv {
namespace {

// Both sides go through ScalarNumber first, and a conversion error is returned as the item's
// value. Any operator not listed in the switch is taken as exponentiation.
TwbFormulaScalar Arithmetic(TwbFormulaOperator op, const TwbFormulaScalar& left,
                            const TwbFormulaScalar& right) {
  double a = 0;
  double b = 0;
  if (const TwbFormulaErrorCode code = ScalarNumber(left, a); code != ecNone)
    return code;
  if (const TwbFormulaErrorCode code = ScalarNumber(right, b); code != ecNone)
    return code;
  switch (op) {
  case foAdd:
    return NumberResult(a + b);
  case foSubtract:
    return NumberResult(a - b);
  case foMultiply:
    return NumberResult(a * b);
  case foDivide:
    if (b == 0)
      return ecDivByZero;
    return NumberResult(a / b);
  default:
    // Zero raised to a negative power, e.g. 0^-1, gives #DIV/0! rather than an infinity.
    if (a == 0 && b < 0)
      return ecDivByZero;
    return NumberResult(std::pow(a, b));
  }
}

// The left error wins, so #N/A against #DIV/0! gives #N/A.
const TwbFormulaScalar* FirstError(const TwbFormulaScalar& a, const TwbFormulaScalar& b) {
  return IsError(a) ? &a : IsError(b) ? &b : nullptr;
}

// Only EwbFormulaErrorValue is caught; other exceptions leave ApplyItemwise.
TwbFormulaScalar Guarded(const TwbFormulaItemOperation& op, const TwbFormulaScalar& left,
                         const TwbFormulaScalar& right) {
  try {
    return op(left, right);
  } catch (const EwbFormulaErrorValue& error) {
    return error.Code;
  }
}

// Row and column counts of an operand: a single value counts as 1x1.
std::pair<std::int32_t, std::int32_t> Shape(const TwbFormulaValue& value) {
  if (const auto* array = std::get_if<TwbFormulaArray>(&value))
    return {array->Rows, array->Columns};
  return {1, 1};
}

} // namespace

// The value must be a scalar or an array, since std::get throws for a reference. A single row is
// reused for every row and a single column for every column. Example: a 1x3 array at (1,2) reads
// its item (0,2). A 2x2 array at (2,0) is out of range and gives the static #N/A, whose reference
// stays valid after the call.
const TwbFormulaScalar& BroadcastItem(const TwbFormulaValue& value, std::int32_t row,
                                      std::int32_t column) {
  static const TwbFormulaScalar NotAvailable = ecNA;
  const auto* array = std::get_if<TwbFormulaArray>(&value);
  if (!array)
    return std::get<TwbFormulaScalar>(value);
  const std::int32_t r = array->Rows == 1 ? 0 : row;
  const std::int32_t c = array->Columns == 1 ? 0 : column;
  if (r >= array->Rows || c >= array->Columns)
    return NotAvailable;
  return array->At(r, c);
}

namespace {

TwbFormulaReference SingleArea(const TwbFormulaArea& area) {
  return TwbFormulaReference{{area}};
}

// The first list item at or after `index`, or null.
TwbDynamicListItem* FirstFrom(TwbDynamicItemList& list, std::int32_t index) {
  // Starts at the list's head when the index lies at or before its first item; otherwise FindItem
  // looks the index up.
  return index <= list.FirstIndex() ? list.First() : list.FindItem(index);
}

} // namespace

// Two single values skip building an array. Otherwise the result takes the larger row and column
// counts. Example: a 3x1 column against a 1x4 row gives 3x4, and item (2,3) pairs left (2,0) with
// right (0,3).
TwbFormulaValue ApplyItemwise(const TwbFormulaValue& left, const TwbFormulaValue& right,
                              const TwbFormulaItemOperation& op) {
  if (std::holds_alternative<TwbFormulaScalar>(left) &&
      std::holds_alternative<TwbFormulaScalar>(right))
    return Guarded(op, std::get<TwbFormulaScalar>(left), std::get<TwbFormulaScalar>(right));
  const auto [leftRows, leftColumns] = Shape(left);
  const auto [rightRows, rightColumns] = Shape(right);
  TwbFormulaArray result;
  result.Rows = std::max(leftRows, rightRows);
  result.Columns = std::max(leftColumns, rightColumns);
  // A row against a column spans both lengths; that square is bounded too.
  if (static_cast<std::int64_t>(result.Rows) * result.Columns > wbFormulaMaxArrayCells)
    RaiseFormulaError(ecNUM);
  // Items are stored row by row, matching the loop order below.
  result.Items.reserve(static_cast<std::size_t>(result.Rows) *
                       static_cast<std::size_t>(result.Columns));
  for (std::int32_t r = 0; r < result.Rows; ++r)
    for (std::int32_t c = 0; c < result.Columns; ++c)
      result.Items.push_back(Guarded(op, BroadcastItem(left, r, c), BroadcastItem(right, r, c)));
  return result;
}

TwbFormulaValue TwbFormulaEvaluator::Evaluate(const TwbFormulaNode& node) {
  // Held for the whole call, so each recursive level counts towards the calculation's depth limit.
  const TwbFormulaCalculation::TDepthGuard depth(FCalculation);
  switch (node.Kind) {
  case nkConstant:
    // An error constant is thrown rather than returned, so it aborts the enclosing evaluation like
    // any raised error.
    if (IsError(node.Constant))
      RaiseFormulaError(std::get<TwbFormulaErrorCode>(node.Constant));
    return node.Constant;
  case nkArray:
    return node.Array;
  case nkReference:
    return EvaluateReference(node.Reference);
  case nkName:
    // Names are never resolved here.
    RaiseFormulaError(ecName);
  case nkMissing:
    return TwbFormulaScalar{};
  case nkParens:
    return Evaluate(*node.Operands[0]);
  case nkUnary:
  case nkPercent: {
    // Unary minus multiplies by -1, unary plus by 1 and percent by 0.01, so "50%" gives 0.5. Even
    // unary plus passes the value through ScalarNumber, turning it into a number or an error.
    const double factor = node.Kind == nkPercent ? 0.01 : node.Operator == foMinus ? -1 : 1;
    return ApplyItemwise(Operand(Evaluate(*node.Operands[0])), TwbFormulaScalar{factor},
                         [](const TwbFormulaScalar& value, const TwbFormulaScalar& scale) {
                           double number = 0;
                           if (const TwbFormulaErrorCode code = ScalarNumber(value, number);
                               code != ecNone)
                             return TwbFormulaScalar{code};
                           // The scale is always the double built just above, so this std::get
                           // cannot fail.
                           return NumberResult(number * std::get<double>(scale));
                         });
  }
  case nkBinary:
    return EvaluateBinary(node);
  case nkFunction:
    return EvaluateFunction(node);
  }
  // Reached only for a Kind the switch does not list.
  RaiseFormulaError(ecValue);
}

// A named sheet that is missing or is not a worksheet gives #REF!. Relative coordinates move by
// the site's shift, and absolute ones stay. Example: a relative row 0 with RowShift 2 reads row 2,
// while a result below 0 or past the limit gives #REF!.
TwbFormulaValue TwbFormulaEvaluator::EvaluateReference(const TwbFormulaReferenceNode& node) const {
  TwbFormulaArea area;
  area.Sheet = FSite.Sheet;
  if (node.HasSheet) {
    area.Sheet = dynamic_cast<TwbWorksheet*>(FSite.Sheet->Workbook().GetSheetByName(node.Sheet));
    if (!area.Sheet)
      RaiseFormulaError(ecRefErr);
  }
  const auto row = [&](const TwbFormulaCellAddress& address) {
    const std::int32_t value = address.Row + (address.RowAbsolute ? 0 : FSite.RowShift);
    if (value < 0 || value >= wbFormulaMaxRows)
      RaiseFormulaError(ecRefErr);
    return value;
  };
  const auto column = [&](const TwbFormulaCellAddress& address) {
    const std::int32_t value = address.Column + (address.ColumnAbsolute ? 0 : FSite.ColumnShift);
    if (value < 0 || value >= wbFormulaMaxColumns)
      RaiseFormulaError(ecRefErr);
    return value;
  };
  // A column reference spans every row and a row reference spans every column; only the other
  // coordinate is read from the node.
  const bool columns = node.Kind == rkColumns;
  const bool rows = node.Kind == rkRows;
  const std::int32_t r1 = columns ? 0 : row(node.First);
  const std::int32_t r2 = columns ? wbFormulaMaxRows - 1 : row(node.Last);
  const std::int32_t c1 = rows ? 0 : column(node.First);
  const std::int32_t c2 = rows ? wbFormulaMaxColumns - 1 : column(node.Last);
  // Corners are normalised, so B5:A1 becomes the area A1:B5.
  area.Top = std::min(r1, r2);
  area.Bottom = std::max(r1, r2);
  area.Left = std::min(c1, c2);
  area.Right = std::max(c1, c2);
  return SingleArea(area);
}

// Both sides are evaluated before the operator is examined, so an error raised in either side
// aborts even a reference operator. Reference operators get the raw values; all others go through
// Operand.
TwbFormulaValue TwbFormulaEvaluator::EvaluateBinary(const TwbFormulaNode& node) {
  const TwbFormulaOperator op = node.Operator;
  TwbFormulaValue left = Evaluate(*node.Operands[0]);
  TwbFormulaValue right = Evaluate(*node.Operands[1]);
  switch (op) {
  case foRange:
  case foIntersection:
  case foUnion:
    return ReferenceOperator(op, left, right);
  case foConcat:
    return ApplyItemwise(Operand(std::move(left)), Operand(std::move(right)),
                         [](const TwbFormulaScalar& a, const TwbFormulaScalar& b) {
                           if (const TwbFormulaScalar* error = FirstError(a, b))
                             return *error;
                           return TextResult(ScalarText(a) + ScalarText(b));
                         });
  case foEqual:
  case foNotEqual:
  case foLess:
  case foLessEqual:
  case foGreater:
  case foGreaterEqual:
    return ApplyItemwise(Operand(std::move(left)), Operand(std::move(right)),
                         [op](const TwbFormulaScalar& a, const TwbFormulaScalar& b) {
                           if (const TwbFormulaScalar* error = FirstError(a, b))
                             return *error;
                           return TwbFormulaScalar{OrderHolds(op, CompareScalars(a, b))};
                         });
  default:
    return ApplyItemwise(Operand(std::move(left)), Operand(std::move(right)),
                         [op](const TwbFormulaScalar& a, const TwbFormulaScalar& b) {
                           return Arithmetic(op, a, b);
                         });
  }
}

// Both sides must be references, or #VALUE! is raised. Union appends b's areas after a's and keeps
// duplicates. Range grows a's first area until it covers every area of both sides, which must all
// lie on that area's sheet; A1:B2 with C5 gives A1:C5. Intersection keeps the overlap of each
// same-sheet pair, e.g. A1:C3 with B2:D4 gives B2:C3, and raises #NULL! if none overlap.
TwbFormulaValue TwbFormulaEvaluator::ReferenceOperator(TwbFormulaOperator op,
                                                       const TwbFormulaValue& left,
                                                       const TwbFormulaValue& right) const {
  const auto* a = std::get_if<TwbFormulaReference>(&left);
  const auto* b = std::get_if<TwbFormulaReference>(&right);
  if (!a || !b)
    RaiseFormulaError(ecValue);
  if (op == foUnion) {
    TwbFormulaReference result = *a;
    result.Areas.insert(result.Areas.end(), b->Areas.begin(), b->Areas.end());
    return result;
  }
  if (op == foRange) {
    // The smallest area holding both, on one sheet.
    TwbFormulaArea area = a->Areas.front();
    for (const TwbFormulaReference* side : {a, b})
      for (const TwbFormulaArea& part : side->Areas) {
        if (part.Sheet != area.Sheet)
          RaiseFormulaError(ecValue);
        area.Top = std::min(area.Top, part.Top);
        area.Left = std::min(area.Left, part.Left);
        area.Bottom = std::max(area.Bottom, part.Bottom);
        area.Right = std::max(area.Right, part.Right);
      }
    return SingleArea(area);
  }
  TwbFormulaReference result;
  for (const TwbFormulaArea& x : a->Areas)
    for (const TwbFormulaArea& y : b->Areas) {
      const TwbFormulaArea common{x.Sheet, std::max(x.Top, y.Top), std::max(x.Left, y.Left),
                                  std::min(x.Bottom, y.Bottom), std::min(x.Right, y.Right)};
      if (x.Sheet == y.Sheet && common.Top <= common.Bottom && common.Left <= common.Right)
        result.Areas.push_back(common);
    }
  if (result.Areas.empty())
    RaiseFormulaError(ecNull);
  return result;
}

TwbFormulaValue TwbFormulaEvaluator::EvaluateFunction(const TwbFormulaNode& node) {
  const TwbFormulaFunctionInfo& function = *node.Function;
  const bool saved = FArrayMode;
  // Once on, array mode stays on for nested calls, so a function inside SUMPRODUCT's arguments
  // also sees whole ranges.
  FArrayMode = saved || function.ArrayArguments;
  struct TRestore {
    bool& Mode;
    bool Saved;
    ~TRestore() { Mode = Saved; }
  } restore{FArrayMode, saved};
  return function.Call(TwbFormulaArgs(*this, node.Operands));
}

TwbFormulaValue TwbFormulaEvaluator::Operand(TwbFormulaValue value) const {
  if (const auto* reference = std::get_if<TwbFormulaReference>(&value)) {
    // In array mode a reference with several cells or several areas becomes an array; several
    // areas then raise #VALUE! inside Array. Anything else is read as one cell.
    if (FArrayMode && (reference->Areas.size() != 1 || reference->Areas.front().CellCount() > 1))
      return Array(value);
    return Scalar(value);
  }
  return value;
}

TwbFormulaScalar TwbFormulaEvaluator::Scalar(const TwbFormulaValue& value) const {
  if (const auto* scalar = std::get_if<TwbFormulaScalar>(&value))
    return *scalar;
  // An array stands for its top-left item.
  if (const auto* array = std::get_if<TwbFormulaArray>(&value))
    return array->At(0, 0);
  const TwbFormulaReference& reference = std::get<TwbFormulaReference>(value);
  if (reference.Areas.size() != 1)
    RaiseFormulaError(ecValue);
  const TwbFormulaArea& area = reference.Areas.front();
  if (area.Top == area.Bottom && area.Left == area.Right)
    return CellValue(*area.Sheet, area.Top, area.Left);
  // Implicit intersection: the cell of a single column in the formula's row, or of a single
  // row in its column.
  if (area.Left == area.Right && FSite.Row >= area.Top && FSite.Row <= area.Bottom)
    return CellValue(*area.Sheet, FSite.Row, area.Left);
  if (area.Top == area.Bottom && FSite.Column >= area.Left && FSite.Column <= area.Right)
    return CellValue(*area.Sheet, area.Top, FSite.Column);
  RaiseFormulaError(ecValue);
}

TwbFormulaArray TwbFormulaEvaluator::Array(const TwbFormulaValue& value) const {
  if (const auto* array = std::get_if<TwbFormulaArray>(&value))
    return *array;
  if (const auto* scalar = std::get_if<TwbFormulaScalar>(&value))
    return TwbFormulaArray{1, 1, {*scalar}};
  const TwbFormulaReference& reference = std::get<TwbFormulaReference>(value);
  if (reference.Areas.size() != 1)
    RaiseFormulaError(ecValue);
  // The area is clipped to the used part before the size check, so a whole-column reference does
  // not build every row. Cells that ForEachCell skips keep the blank items that resize created.
  // Example: in the area B2:C3, cell C3 is stored at index 1*2+1 = 3.
  const TwbFormulaArea area = FCalculation.UsedPart(reference.Areas.front());
  if (area.CellCount() > wbFormulaMaxArrayCells)
    RaiseFormulaError(ecNUM);
  TwbFormulaArray result{area.Rows(), area.Columns(), {}};
  result.Items.resize(static_cast<std::size_t>(area.CellCount()));
  ForEachCell(area, [&](std::int32_t row, std::int32_t column, const TwbFormulaScalar& item) {
    result
        .Items[static_cast<std::size_t>(row - area.Top) * static_cast<std::size_t>(area.Columns()) +
               static_cast<std::size_t>(column - area.Left)] = item;
  });
  return result;
}

TwbFormulaScalar TwbFormulaEvaluator::CellValue(TwbWorksheet& sheet, std::int32_t row,
                                                std::int32_t column) const {
  // A missing row or cell reads as blank.
  const TwbRow* item = sheet.Rows().GetItem(row);
  const TwbCell* cell = item ? item->GetCell(column) : nullptr;
  return cell ? CellValue(*cell) : TwbFormulaScalar{};
}

TwbFormulaScalar TwbFormulaEvaluator::CellValue(const TwbCell& cell) const {
  switch (cell.DataType()) {
  case cdtBlank:
    return {};
  case cdtBoolean:
    return cell.AsBoolean();
  case cdtError:
    return cell.AsError();
  case cdtString:
    return std::string(cell.AsSharedString()->Value());
  case cdtFormula:
    // A formula cell's value comes through the calculation rather than being read from the cell.
    return FCalculation.FormulaValue(*cell.AsFormula());
  case cdtCurrency:
  case cdtFloat:
  case cdtDateTime:
  case cdtInteger:
    // Every numeric kind, dates and currency included, is read as a plain double.
    return cell.AsFloat();
  }
  return {};
}

// Walks rows from the first at or after Top and stops at the first index beyond Bottom, then does
// the same for the cells of each row. The early stop relies on both lists running in ascending
// index order.
void TwbFormulaEvaluator::ForEachCell(const TwbFormulaArea& area,
                                      const TwbFormulaCellVisitor& visitor) const {
  TwbRows& rows = area.Sheet->Rows();
  for (TwbDynamicListItem* row = FirstFrom(rows, area.Top); row && row->Index() <= area.Bottom;
       row = row->Next()) {
    TwbRowCells& cells = static_cast<TwbRow*>(row)->Cells();
    for (TwbDynamicListItem* item = FirstFrom(cells, area.Left);
         item && item->Index() <= area.Right; item = item->Next()) {
      const auto& cell = static_cast<const TwbCell&>(*item);
      if (!cell.IsEmpty())
        visitor(row->Index(), item->Index(), CellValue(cell));
    }
  }
}

} // namespace wv
