// The end of a load: the formulas met in the worksheets go to the formula layer, those with
// their own text first, in the order they were met, then the dependents of shared formulas,
// each taking a copy of its master's installed formula.

#include "wbCell.h"
#include "wbXLSXReader.h"

namespace wv {

void TwbXLSXReader::ResolveFormulas() {
  for (const TwbXLSXFormulaEntry& entry : FFormulas)
    if (!entry.Expression.empty())
      InstallFormula(*entry.Cell, entry.Expression, entry.ArrayArea ? &*entry.ArrayArea : nullptr,
                     entry.StoredValue);
  for (const TwbXLSXFormulaEntry& entry : FFormulas) {
    if (!entry.Expression.empty())
      continue;
    const auto master = FSharedFormulaMasters.find({&entry.Cell->View(), entry.SharedIndex});
    if (master == FSharedFormulaMasters.end())
      throw EListError("Item not found");
    InstallSharedFormula(*entry.Cell, *master->second, entry.StoredValue);
  }
}

} // namespace wv
