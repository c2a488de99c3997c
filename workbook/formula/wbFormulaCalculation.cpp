#include "wbFormulaCalculation.h"

#include "Calendar.h"
#include "DateTime.h"
#include "wbDateTimeRange.h"
#include "wbFormula.h"
#include "wbFormulaConvert.h"
#include "wbWorkbook.h"

#include <algorithm>

namespace wv {
namespace {

// A formula cell met too deep; carries the formula to calculate on its own first.
struct EwbFormulaDeferred {
  const TwbFormula* Formula;
};

} // namespace

TwbFormulaCalculation::TwbFormulaCalculation(TwbWorkbook& workbook)
    : FWorkbook(workbook), FDateSystem1904(workbook.OptionsView().DateTimeSystem == dts1904),
      FNow(LocalNow() - (FDateSystem1904 ? Serial1904 : 0)) {}

TwbFormulaArea TwbFormulaCalculation::UsedPart(const TwbFormulaArea& area) {
  if (!FUsedExtent) {
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
    for (int i = 0; i < FWorkbook.SheetCount(); ++i)
      if (auto* sheet = dynamic_cast<TwbWorksheet*>(FWorkbook.Sheets(i))) {
        lastRow = std::max(lastRow, sheet->UsedRangeBottom());
        lastColumn = std::max(lastColumn, sheet->Columns().LastIndex());
      }
    FUsedExtent.emplace(lastRow, lastColumn);
  }
  TwbFormulaArea part = area;
  part.Bottom = std::min(part.Bottom, std::max(part.Top, FUsedExtent->first));
  part.Right = std::min(part.Right, std::max(part.Left, FUsedExtent->second));
  return part;
}

TwbFormulaScalar TwbFormulaCalculation::Run(const TwbFormula& root) {
  std::vector<const TwbFormula*> waiting{&root};
  while (!waiting.empty()) {
    const TwbFormula* formula = waiting.back();
    FActive.erase(formula);
    try {
      Compute(*formula);
      waiting.pop_back();
    } catch (const EwbFormulaDeferred& deferred) {
      FActive.insert(formula);
      waiting.push_back(deferred.Formula);
    }
  }
  return FResults.at(&root);
}

TwbFormulaScalar TwbFormulaCalculation::FormulaValue(const TwbCellFormula& formula) {
  const auto* own = dynamic_cast<const TwbFormula*>(&formula);
  if (!own)
    return VariantToScalar(formula.Value());
  if (!own->Expression().Calculable)
    return VariantToScalar(own->FallbackValue());
  if (const auto found = FResults.find(own); found != FResults.end())
    return found->second;
  if (FActive.contains(own))
    return ecRefErr;
  if (FDepth > wbFormulaDeferDepth)
    throw EwbFormulaDeferred{own};
  return Compute(*own);
}

const TwbFormulaArray* TwbFormulaCalculation::FindArray(const TArrayKey& key) const {
  const auto found = FArrays.find(key);
  return found == FArrays.end() ? nullptr : &found->second;
}

void TwbFormulaCalculation::KeepArray(const TArrayKey& key, TwbFormulaArray array) {
  FArrays.emplace(key, std::move(array));
}

TwbFormulaScalar TwbFormulaCalculation::Compute(const TwbFormula& formula) {
  FActive.insert(&formula);
  struct TLeave {
    std::unordered_set<const TwbFormula*>& Active;
    const TwbFormula* Formula;
    ~TLeave() { Active.erase(Formula); }
  } leave{FActive, &formula};
  TwbFormulaScalar result = formula.Calculate(*this);
  FResults.emplace(&formula, result);
  return result;
}

} // namespace wv
