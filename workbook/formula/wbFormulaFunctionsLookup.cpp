// Lookups and positions. Searching a column or row of a sheet visits its cells present;
// an approximate search takes the last item not beyond the value, as a binary search over
// sorted data finds it.

#include "wbFormulaCalculation.h"
#include "wbFormulaConvert.h"
#include "wbFormulaCriteria.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaFunctions.h"
#include "wbFormulaGrid.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace wv {
namespace {

// The values are XLOOKUP's match-mode numbers; XLookup casts its argument straight to this type.
enum TMatchMode : std::int8_t {
  mmNextSmaller = -1, // exact, else the largest item below
  mmExact = 0,
  mmNextLarger = 1, // exact, else the smallest item above
  mmWildcard = 2
};

struct TItem {
  // The 0-based index along the vector: the column within a row, or the row within a column.
  std::int32_t Position;
  TwbFormulaScalar Value;
};

// The items of a single row or column, in order.
std::vector<TItem> Items(const TwbFormulaGrid& vector) {
  std::vector<TItem> items;
  // A 1×1 grid counts as a row. Its only item then has position 0 whichever way it is read.
  const bool row = vector.Rows() == 1;
  vector.ForEachPresent([&](std::int32_t r, std::int32_t c, const TwbFormulaScalar& value) {
    items.push_back({row ? c : r, value});
  });
  return items;
}

bool SameKind(const TwbFormulaScalar& a, const TwbFormulaScalar& b) {
  // Items of different alternatives never compare, so the number 1 does not match the text "1",
  // and errors match nothing.
  return a.index() == b.index() && !IsError(a);
}

bool Equal(const TwbFormulaScalar& item, const TwbFormulaScalar& value, bool wildcards) {
  if (!SameKind(item, value))
    return false;
  if (wildcards)
    return WildcardMatch(std::get<std::string>(value), std::get<std::string>(item));
  return CompareScalars(item, value) == 0;
}

// Position of `value` in a row or column, or nullopt.
std::optional<std::int32_t> Locate(const TwbFormulaGrid& vector, const TwbFormulaScalar& value,
                                   TMatchMode mode, bool lastFirst) {
  if (vector.Rows() != 1 && vector.Columns() != 1)
    RaiseFormulaError(ecNA);
  if (IsError(value))
    RaiseFormulaError(std::get<TwbFormulaErrorCode>(value));
  std::vector<TItem> items = Items(vector);
  // Reversing the items changes only the visiting order; positions stay as they were, so the first
  // hit is the last item in the vector.
  if (lastFirst)
    std::reverse(items.begin(), items.end());
  // Exact mode also honours wildcards when the text value holds any.
  const bool wildcards = (mode == mmWildcard || mode == mmExact) &&
                         std::holds_alternative<std::string>(value) &&
                         HasWildcards(std::get<std::string>(value));
  const TItem* best = nullptr;
  for (const TItem& item : items) {
    if (Equal(item.Value, value, wildcards))
      return item.Position;
    // Closest-match modes keep the nearest item on the chosen side. For mmNextSmaller over 10, 20,
    // 30 and the value 25: 10 is taken, then 20 replaces it, and 30 is above the value, so the
    // result is position 1.
    if (!SameKind(item.Value, value) || mode == mmExact || mode == mmWildcard)
      continue;
    const int order = CompareScalars(item.Value, value);
    const bool side = mode == mmNextSmaller ? order < 0 : order > 0;
    if (side && (!best || (mode == mmNextSmaller ? CompareScalars(item.Value, best->Value) > 0
                                                 : CompareScalars(item.Value, best->Value) < 0)))
      best = &item;
  }
  if (best)
    return best->Position;
  return std::nullopt;
}

// Sorted search: the last item not beyond `value` (ascending) or not below it
// (descending), stopping at the first item past it.
std::optional<std::int32_t> LocateSorted(const TwbFormulaGrid& vector,
                                         const TwbFormulaScalar& value, bool descending) {
  if (IsError(value))
    RaiseFormulaError(std::get<TwbFormulaErrorCode>(value));
  std::optional<std::int32_t> found;
  // Items of another kind are skipped, not stopped at. Ascending over 1, 3, 5, 7 with the value 6:
  // the scan keeps 1, 3 and 5, breaks at 7, and returns position 2.
  for (const TItem& item : Items(vector)) {
    if (!SameKind(item.Value, value))
      continue;
    const int order = CompareScalars(item.Value, value);
    if (descending ? order < 0 : order > 0)
      break;
    found = item.Position;
  }
  return found;
}

// VLOOKUP and HLOOKUP.
template <bool Vertical> TwbFormulaValue Lookup(const TwbFormulaArgs& args) {
  const TwbFormulaScalar value = args.Scalar(0);
  const TwbFormulaGrid table(args.Evaluator(), args.Value(1));
  const std::int32_t index = args.Integer(2);
  // The match is approximate unless the fourth argument is FALSE.
  const bool approximate = args.Boolean(3, true);
  if (index < 1)
    RaiseFormulaError(ecValue);
  // A column index beyond the table is #REF!, while one below 1 is #VALUE!.
  if (index > (Vertical ? table.Columns() : table.Rows()))
    RaiseFormulaError(ecRefErr);
  // The keys are the first column (VLOOKUP) or the first row (HLOOKUP); the result is then taken
  // from the same row or column.
  const TwbFormulaGrid keys =
      Vertical ? table.Part(0, 0, table.Rows(), 1) : table.Part(0, 0, 1, table.Columns());
  const std::optional<std::int32_t> found =
      approximate ? LocateSorted(keys, value, false) : Locate(keys, value, mmExact, false);
  if (!found)
    RaiseFormulaError(ecNA);
  return Vertical ? table.At(*found, index - 1) : table.At(index - 1, *found);
}

TwbFormulaValue Match(const TwbFormulaArgs& args) {
  const TwbFormulaScalar value = args.Scalar(0);
  const TwbFormulaGrid vector(args.Evaluator(), args.Value(1));
  const double type = args.Number(2, 1);
  if (vector.Rows() != 1 && vector.Columns() != 1)
    RaiseFormulaError(ecNA);
  const std::optional<std::int32_t> found =
      type == 0 ? Locate(vector, value, mmExact, false) : LocateSorted(vector, value, type < 0);
  if (!found)
    RaiseFormulaError(ecNA);
  return NumberResult(*found + 1);
}

// XLOOKUP(value, lookup, return, [if not found], [match mode], [search mode]).
TwbFormulaValue XLookup(const TwbFormulaArgs& args) {
  const TwbFormulaScalar value = args.Scalar(0);
  const TwbFormulaGrid lookup(args.Evaluator(), args.Value(1));
  const TwbFormulaGrid results(args.Evaluator(), args.Value(2));
  // The match mode defaults to exact and the search mode to first-to-last. A search of 2 or -2 is
  // taken by its sign only, as a forward or backward scan.
  const std::int32_t mode = args.Has(4) ? args.Integer(4) : 0;
  const std::int32_t search = args.Has(5) ? args.Integer(5) : 1;
  if (mode < -1 || mode > 2 || (search != 1 && search != -1 && search != 2 && search != -2))
    RaiseFormulaError(ecValue);
  // A 1×1 lookup counts as vertical. The results must match the lookup's length along that axis.
  const bool vertical = lookup.Columns() == 1;
  if ((vertical ? results.Rows() != lookup.Rows() : results.Columns() != lookup.Columns()) ||
      (lookup.Rows() != 1 && lookup.Columns() != 1))
    RaiseFormulaError(ecValue);
  const std::optional<std::int32_t> found =
      Locate(lookup, value, static_cast<TMatchMode>(mode), search < 0);
  if (!found) {
    if (args.Has(3))
      return args.Value(3);
    RaiseFormulaError(ecNA);
  }
  // The found row (or column) of the results, at their full width.
  const TwbFormulaGrid line = vertical ? results.Part(*found, 0, 1, results.Columns())
                                       : results.Part(0, *found, results.Rows(), 1);
  // A sheet area is returned as a reference. Otherwise only the first item of the line is
  // returned.
  if (line.Area())
    return TwbFormulaReference{{*line.Area()}};
  return line.At(0, 0);
}

// INDEX(range or array, row, [column], [area]): a reference stays a reference, so INDEX
// can end a range; row or column 0 means all of them.
TwbFormulaValue Index(const TwbFormulaArgs& args) {
  TwbFormulaValue source = args.Value(0);
  if (auto* reference = std::get_if<TwbFormulaReference>(&source)) {
    // Only references pick an area; the area number is 1-based and checked against the areas
    // listed.
    const std::int32_t area = args.Has(3) ? args.Integer(3) : 1;
    if (area < 1 || area > static_cast<std::int32_t>(reference->Areas.size()))
      RaiseFormulaError(ecRefErr);
    source = TwbFormulaReference{{reference->Areas[static_cast<std::size_t>(area - 1)]}};
  }
  const TwbFormulaGrid grid(args.Evaluator(), source);
  std::int32_t row = args.Has(1) ? args.Integer(1) : 0;
  std::int32_t column = args.Has(2) ? args.Integer(2) : 0;
  // A single row is indexed by its one number as well.
  if (grid.Rows() == 1 && !args.Has(2) && args.Count() < 3) {
    column = row;
    row = 1;
  }
  if (row < 0 || column < 0 || row > grid.Rows() || column > grid.Columns())
    RaiseFormulaError(ecRefErr);
  // INDEX(A1:C3, 0, 2) takes all 3 rows of column 2, giving the reference B1:B3.
  const TwbFormulaGrid part =
      grid.Part(row == 0 ? 0 : row - 1, column == 0 ? 0 : column - 1, row == 0 ? grid.Rows() : 1,
                column == 0 ? grid.Columns() : 1);
  if (part.Area())
    return TwbFormulaReference{{*part.Area()}};
  if (part.CellCount() == 1)
    return part.At(0, 0);
  TwbFormulaArray array{part.Rows(), part.Columns(), {}};
  for (std::int32_t r = 0; r < part.Rows(); ++r)
    for (std::int32_t c = 0; c < part.Columns(); ++c)
      array.Items.push_back(part.At(r, c));
  return array;
}

TwbFormulaValue Choose(const TwbFormulaArgs& args) {
  const std::int32_t index = args.Integer(0);
  // Only the chosen argument is evaluated; CHOOSE(2, "a", "b") gives "b".
  if (index < 1 || index >= args.Count())
    RaiseFormulaError(ecValue);
  return args.Value(index);
}

// ROW and COLUMN: of the formula's cell without an argument; of a range's first row or
// column, or all of them where the formula works on arrays.
template <bool Rows> TwbFormulaValue Position(const TwbFormulaArgs& args) {
  const TwbFormulaEvaluator& evaluator = args.Evaluator();
  if (!args.Has(0))
    return NumberResult((Rows ? evaluator.Site().Row : evaluator.Site().Column) + 1);
  const TwbFormulaValue value = args.Value(0);
  const auto* reference = std::get_if<TwbFormulaReference>(&value);
  if (!reference || reference->Areas.size() != 1)
    RaiseFormulaError(ecValue);
  // The area is passed through the calculation's UsedPart, so first and count describe that area,
  // not the reference as written.
  const TwbFormulaArea area = evaluator.Calculation().UsedPart(reference->Areas.front());
  const std::int32_t first = Rows ? area.Top : area.Left;
  const std::int32_t count = Rows ? area.Rows() : area.Columns();
  if (!evaluator.ArrayMode() || count == 1)
    return NumberResult(first + 1);
  // ROW gives a column of numbers and COLUMN a row; ROW(B3:B5) in array mode gives {3;4;5}.
  TwbFormulaArray array{Rows ? count : 1, Rows ? 1 : count, {}};
  for (std::int32_t i = 0; i < count; ++i)
    array.Items.push_back(static_cast<double>(first + i + 1));
  return array;
}

template <bool Rows> TwbFormulaValue Size(const TwbFormulaArgs& args) {
  const TwbFormulaGrid grid(args.Evaluator(), args.Value(0));
  return NumberResult(Rows ? grid.Rows() : grid.Columns());
}

constexpr TwbFormulaFunctionInfo Functions[] = {
    {"CHOOSE", 2, wbFormulaManyArgs, Choose},
    {"COLUMN", 0, 1, Position<false>},
    {"COLUMNS", 1, 1, Size<false>},
    {"HLOOKUP", 3, 4, Lookup<false>},
    {"INDEX", 2, 4, Index},
    {"MATCH", 2, 3, Match},
    {"ROW", 0, 1, Position<true>},
    {"ROWS", 1, 1, Size<true>},
    {"VLOOKUP", 3, 4, Lookup<true>},
    {"XLOOKUP", 3, 6, XLookup},
};

} // namespace

std::span<const TwbFormulaFunctionInfo> LookupFormulaFunctions() {
  return Functions;
}

} // namespace wv
