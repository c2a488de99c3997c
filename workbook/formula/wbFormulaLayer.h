#pragma once
// The workbook's formula layer as the worksheet reader meets it: a formula text installed
// for its cell, and a shared formula's dependent taking a copy of its master. Parsing and
// calculation stay behind these two calls.

#include "wbErrors.h"
#include "wbVariant.h"

#include <cstdint>
#include <string>

namespace wv {

class TwbCell;

// Cells of an array formula's area created when absent; a larger area gives its items
// only to the cells that exist.
constexpr std::int64_t wbFormulaMaxCreatedArrayCells = 65'536;

// A block of cells by 0-based indexes, corners included.
struct TwbCellArea {
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  std::int32_t Bottom = 0;
  std::int32_t Right = 0;
};

// Parses `expression` (beginning with "=") for `cell` and makes it the cell's formula; an
// array formula (`arrayArea` not null) spans that area. `storedValue` is the value the
// producing program stored for the cell (empty when it stored none); the layer uses it
// only for what it cannot calculate: a formula that calls a function outside the layer's
// set, or names a defined name, a table or another workbook, has that value as its own
// (#NAME? when there is none). Raises "The "%s" formula is invalid" with the whole text
// when the text does not parse.
void InstallFormula(TwbCell& cell, const std::string& expression, const TwbCellArea* arrayArea,
                    const TwbVariant& storedValue);

// Gives `dependent` a copy of the formula installed in `master`, its relative references
// moved by the distance between the two cells and its absolute ones kept. Raises
// "Item not found" when `master` holds no formula installed here.
void InstallSharedFormula(TwbCell& dependent, const TwbCell& master, const TwbVariant& storedValue);

} // namespace wv
