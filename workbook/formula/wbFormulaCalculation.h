#pragma once
// One calculation: asking a formula cell for its value calculates it and every formula
// cell it reads, each once (results are kept for the calculation's lifetime). A formula
// that reaches itself gets #REF!. Chains of formula cells deeper than the stack should
// carry are calculated from their far end: a cell met too deep is put aside, calculated on
// its own, and the cells waiting on it are calculated again.

#include "wbFormulaValue.h"

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace wv {

class TwbWorkbook;
class TwbFormula;
class TwbCellFormula;
class TwbWorksheet;
struct TwbFormulaExpression;

// Nodes evaluated within one another beyond which a further formula cell is put aside.
constexpr int wbFormulaDeferDepth = 256;

class TwbFormulaCalculation {
public:
  explicit TwbFormulaCalculation(TwbWorkbook& workbook);
  TwbFormulaCalculation(const TwbFormulaCalculation&) = delete;
  TwbFormulaCalculation& operator=(const TwbFormulaCalculation&) = delete;

  TwbWorkbook& Workbook() const noexcept { return FWorkbook; }
  bool DateSystem1904() const noexcept { return FDateSystem1904; }
  // The moment the calculation began, as a serial of the workbook's date system.
  double Now() const noexcept { return FNow; }

  // `area` cut to the last row and column that hold anything on any sheet (but never
  // emptied): beyond them every cell is blank, so a whole column read as an array costs the
  // workbook's size, not the sheet's. Every range a calculation reads whole is cut alike,
  // so ranges of one size stay of one size.
  TwbFormulaArea UsedPart(const TwbFormulaArea& area);

  // The value of `root`'s cell.
  TwbFormulaScalar Run(const TwbFormula& root);
  // The value of a formula cell that a formula reads.
  TwbFormulaScalar FormulaValue(const TwbCellFormula& formula);

  // An array formula's result, calculated once for all the cells of its area: the
  // expression and the sheet, row and column it stands at.
  using TArrayKey =
      std::tuple<const TwbFormulaExpression*, const TwbWorksheet*, std::int32_t, std::int32_t>;
  const TwbFormulaArray* FindArray(const TArrayKey& key) const;
  void KeepArray(const TArrayKey& key, TwbFormulaArray array);

  class TDepthGuard {
  public:
    explicit TDepthGuard(TwbFormulaCalculation& calculation) noexcept : FCalculation(calculation) {
      ++FCalculation.FDepth;
    }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;
    ~TDepthGuard() { --FCalculation.FDepth; }

  private:
    TwbFormulaCalculation& FCalculation;
  };

private:
  TwbFormulaScalar Compute(const TwbFormula& formula);

  TwbWorkbook& FWorkbook;
  bool FDateSystem1904;
  double FNow;
  int FDepth = 0;
  std::optional<std::pair<std::int32_t, std::int32_t>> FUsedExtent; // last row, last column
  std::unordered_map<const TwbFormula*, TwbFormulaScalar> FResults;
  std::map<TArrayKey, TwbFormulaArray> FArrays;
  // Formulas being calculated or put aside, waiting on others: meeting one again is a
  // circle.
  std::unordered_set<const TwbFormula*> FActive;
};

} // namespace wv
