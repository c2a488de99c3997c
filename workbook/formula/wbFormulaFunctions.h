#pragma once
// The functions a formula can call: a table per family, found by name. A function takes
// its arguments unevaluated, so IF, IFERROR and the like evaluate only what they need.

#include "wbFormulaNode.h"

#include <span>
#include <string>
#include <string_view>

namespace wv {

class TwbFormulaEvaluator;

class TwbFormulaArgs {
public:
  TwbFormulaArgs(TwbFormulaEvaluator& evaluator,
                 const std::vector<std::unique_ptr<TwbFormulaNode>>& nodes) noexcept
      : FEvaluator(evaluator), FNodes(nodes) {}

  TwbFormulaEvaluator& Evaluator() const noexcept { return FEvaluator; }
  int Count() const noexcept { return static_cast<int>(FNodes.size()); }
  // The argument is given (present and not left empty).
  bool Has(int index) const noexcept;
  const TwbFormulaNode& Node(int index) const { return *FNodes[static_cast<std::size_t>(index)]; }

  // The argument as calculated: a reference stays a reference.
  TwbFormulaValue Value(int index) const;
  // A single value (implicit intersection for references); errors come back as values.
  TwbFormulaScalar Scalar(int index) const;
  // Conversions of Scalar; an error value, or a text that is no number, is raised.
  double Number(int index) const;
  double Number(int index, double absent) const { return Has(index) ? Number(index) : absent; }
  // Truncated towards zero; raises #NUM! outside the int range.
  std::int32_t Integer(int index) const;
  std::string Text(int index) const;
  bool Boolean(int index) const;
  bool Boolean(int index, bool absent) const { return Has(index) ? Boolean(index) : absent; }

private:
  TwbFormulaEvaluator& FEvaluator;
  const std::vector<std::unique_ptr<TwbFormulaNode>>& FNodes;
};

using TwbFormulaFunction = TwbFormulaValue (*)(const TwbFormulaArgs& args);

struct TwbFormulaFunctionInfo {
  std::string_view Name;
  int MinArgs = 0;
  int MaxArgs = 0;
  TwbFormulaFunction Call = nullptr;
  // Operators inside the arguments work on whole ranges and arrays (SUMPRODUCT).
  bool ArrayArguments = false;
};

constexpr int wbFormulaManyArgs = 255;

// The function of that name (letter case ignored, with or without the "_xlfn." or "_xlws."
// prefix of newer functions), or null.
const TwbFormulaFunctionInfo* FindFormulaFunction(std::string_view name);

// The families.
std::span<const TwbFormulaFunctionInfo> MathFormulaFunctions();
std::span<const TwbFormulaFunctionInfo> LogicFormulaFunctions();
std::span<const TwbFormulaFunctionInfo> TextFormulaFunctions();
std::span<const TwbFormulaFunctionInfo> DateFormulaFunctions();
std::span<const TwbFormulaFunctionInfo> LookupFormulaFunctions();
std::span<const TwbFormulaFunctionInfo> StatisticFormulaFunctions();

} // namespace wv
