#pragma once
// The values that functions over lists of arguments (SUM, COUNT, AND, ...) walk through:
// values given directly, the cells present in references (blank cells are skipped without
// being visited), and the items of arrays.

#include "wbFormulaEvaluator.h"
#include "wbFormulaFunctions.h"

#include <functional>

namespace wv {

// `direct` is true for a value given as an argument itself rather than found in a
// reference or an array; an argument whose calculation fails comes as its error, direct.
using TwbFormulaArgumentVisitor = std::function<void(const TwbFormulaScalar& value, bool direct)>;

void ForEachArgumentValue(const TwbFormulaArgs& args, int first,
                          const TwbFormulaArgumentVisitor& visitor);

// The numbers of the arguments as SUM, AVERAGE, MIN and MAX take them: direct values
// converted (a text that is no number raises #VALUE!), numbers alone from references and
// arrays; the first error met is raised.
void ForEachArgumentNumber(const TwbFormulaArgs& args, int first,
                           const std::function<void(double)>& visitor);

// Items of a value in order: an array's items, the cells present of a reference's areas
// (with their offsets), a single value at (0, 0).
void ForEachItem(const TwbFormulaEvaluator& evaluator, const TwbFormulaValue& value,
                 const TwbFormulaCellVisitor& visitor);

} // namespace wv
