/*
 * Builds one name-keyed table over every function family and gives each function lazy, typed
 * access to its argument nodes. FindFormulaFunction upper-cases the name and strips the "_XLFN."
 * or "_XLWS." prefix before the lookup. TwbFormulaArgs evaluates an argument only when asked,
 * through the evaluator it wraps. Scalar turns raised errors into values, while Number, Integer,
 * Text and Boolean pass through conversions.
 */
#include "wbFormulaFunctions.h"

#include "wbFormulaConvert.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaEvaluator.h"
#include "wbFormulaTextCase.h"

#include <cmath>
#include <map>

namespace wv {
namespace {

using TFunctionTable = std::map<std::string, const TwbFormulaFunctionInfo*, std::less<>>;

TFunctionTable BuildTable() {
  TFunctionTable table;
  // The table keeps pointers into the families' entries. emplace ignores a repeated name, so the
  // earlier family's entry wins.
  for (const auto family :
       {MathFormulaFunctions(), LogicFormulaFunctions(), TextFormulaFunctions(),
        DateFormulaFunctions(), LookupFormulaFunctions(), StatisticFormulaFunctions()})
    for (const TwbFormulaFunctionInfo& info : family)
      table.emplace(std::string(info.Name), &info);
  return table;
}

} // namespace

const TwbFormulaFunctionInfo* FindFormulaFunction(std::string_view name) {
  // Built once, on the first lookup.
  static const TFunctionTable Table = BuildTable();
  std::string key = UpperText(name);
  for (const std::string_view prefix : {"_XLFN.", "_XLWS."})
    if (std::string_view(key).starts_with(prefix))
      key.erase(0, prefix.size());
  const auto found = Table.find(key);
  return found == Table.end() ? nullptr : found->second;
}

bool TwbFormulaArgs::Has(int index) const noexcept {
  return index < Count() && Node(index).Kind != nkMissing;
}

TwbFormulaValue TwbFormulaArgs::Value(int index) const {
  // An index past the given arguments reads as blank, so optional trailing arguments can be read
  // without a Count check.
  if (index >= Count())
    return TwbFormulaScalar{};
  return FEvaluator.Evaluate(Node(index));
}

TwbFormulaScalar TwbFormulaArgs::Scalar(int index) const {
  // Catches errors raised by both the evaluation and the implicit intersection.
  try {
    return FEvaluator.Scalar(Value(index));
  } catch (const EwbFormulaErrorValue& error) {
    return error.Code;
  }
}

double TwbFormulaArgs::Number(int index) const {
  return ScalarNumber(Scalar(index));
}

std::int32_t TwbFormulaArgs::Integer(int index) const {
  const double value = std::trunc(Number(index));
  // NaN fails both comparisons and also raises #NUM!. Example: 2147483647.9 truncates to
  // 2147483647 and passes, while -2147483649 raises.
  if (!(value >= -2147483648.0 && value <= 2147483647.0))
    RaiseFormulaError(ecNUM);
  return static_cast<std::int32_t>(value);
}

std::string TwbFormulaArgs::Text(int index) const {
  return ScalarText(Scalar(index));
}

bool TwbFormulaArgs::Boolean(int index) const {
  return ScalarBoolean(Scalar(index));
}

} // namespace wv
