// Conditions, Boolean functions and the IS functions.

#include "wbFormulaAggregate.h"
#include "wbFormulaConvert.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaEvaluator.h"

#include <optional>

namespace wv {
namespace {

// Items of an array condition choose between the items of the two branches; in a formula
// calculated over arrays a condition over a range does so too.
TwbFormulaValue If(const TwbFormulaArgs& args) {
  // A condition given as a reference is turned into an array only when the formula is calculated
  // over arrays and the reference has several areas or more than one cell; a single-cell reference
  // stays as it is and is read as a scalar at the end.
  TwbFormulaEvaluator& evaluator = args.Evaluator();
  TwbFormulaValue condition = args.Value(0);
  const auto* reference = std::get_if<TwbFormulaReference>(&condition);
  if (reference && evaluator.ArrayMode() &&
      (reference->Areas.size() != 1 || reference->Areas.front().CellCount() > 1))
    condition = evaluator.Array(condition);
  if (const auto* array = std::get_if<TwbFormulaArray>(&condition)) {
    // Each branch is evaluated once, before the loop, and not once per item. A branch that raises
    // becomes an error scalar, so only the items that choose it get the error. A missing branch
    // gives TRUE for the "yes" side (index 1) and FALSE for the "no" side.
    const auto branch = [&](int index) -> TwbFormulaValue {
      if (index >= args.Count())
        return TwbFormulaScalar{index == 1};
      try {
        TwbFormulaValue value = args.Value(index);
        // References become arrays so that BroadcastItem can pick the item at (r, c) from them.
        if (std::holds_alternative<TwbFormulaReference>(value))
          return evaluator.Array(value);
        return value;
      } catch (const EwbFormulaErrorValue& error) {
        return TwbFormulaScalar{error.Code};
      }
    };
    const TwbFormulaValue yes = branch(1);
    const TwbFormulaValue no = branch(2);
    TwbFormulaArray result{array->Rows, array->Columns, {}};
    for (std::int32_t r = 0; r < array->Rows; ++r)
      for (std::int32_t c = 0; c < array->Columns; ++c) {
        const TwbFormulaScalar& test = array->At(r, c);
        // An error in the condition item goes to the result as it is, whichever branch would have
        // been chosen.
        if (IsError(test)) {
          result.Items.push_back(test);
          continue;
        }
        try {
          // BroadcastItem may raise, for example on a branch whose shape does not fit; the error
          // then fills only this item.
          result.Items.push_back(BroadcastItem(ScalarBoolean(test) ? yes : no, r, c));
        } catch (const EwbFormulaErrorValue& error) {
          result.Items.push_back(error.Code);
        }
      }
    return result;
  }
  // Scalar path: only the chosen argument is asked for, so an error in the other branch never
  // shows.
  if (ScalarBoolean(evaluator.Scalar(condition)))
    return args.Count() > 1 ? args.Value(1) : TwbFormulaScalar{true};
  return args.Count() > 2 ? args.Value(2) : TwbFormulaScalar{false};
}

TwbFormulaValue Ifs(const TwbFormulaArgs& args) {
  // Arguments come in condition and value pairs, so an odd count is #VALUE!. Pairs are tried in
  // order and stop at the first true condition: IFS(FALSE,1,TRUE,2) gives 2 and never reads a
  // later pair. When no condition holds the result is #N/A.
  if (args.Count() % 2 != 0)
    RaiseFormulaError(ecValue);
  for (int i = 0; i < args.Count(); i += 2)
    if (args.Boolean(i))
      return args.Value(i + 1);
  RaiseFormulaError(ecNA);
}

// IFERROR and IFNA: the first argument unless it is an error they catch (item by item for
// arrays).
template <bool OnlyNotAvailable> TwbFormulaValue IfError(const TwbFormulaArgs& args) {
  // IFERROR catches every error; IFNA (OnlyNotAvailable) catches only #N/A.
  const auto catches = [](const TwbFormulaScalar& value) {
    return IsError(value) && (!OnlyNotAvailable || std::get<TwbFormulaErrorCode>(value) == ecNA);
  };
  TwbFormulaValue value;
  // An error raised while evaluating the first argument is turned into an error scalar, so it can
  // be caught like a stored error.
  try {
    value = args.Value(0);
    // A multi-area or multi-cell reference becomes an array in array mode; any other reference is
    // reduced to one scalar.
    if (const auto* reference = std::get_if<TwbFormulaReference>(&value))
      value = args.Evaluator().ArrayMode() &&
                      (reference->Areas.size() != 1 || reference->Areas.front().CellCount() > 1)
                  ? TwbFormulaValue{args.Evaluator().Array(value)}
                  : TwbFormulaValue{args.Evaluator().Scalar(value)};
  } catch (const EwbFormulaErrorValue& error) {
    value = TwbFormulaScalar{error.Code};
  }
  if (const auto* scalar = std::get_if<TwbFormulaScalar>(&value))
    return catches(*scalar) ? args.Value(1) : value;
  // The fallback is evaluated at most once, and only when some item is caught; every caught item
  // then gets that same scalar.
  std::optional<TwbFormulaScalar> fallback;
  for (TwbFormulaScalar& item : std::get<TwbFormulaArray>(value).Items)
    if (catches(item)) {
      if (!fallback)
        fallback = args.Scalar(1);
      item = *fallback;
    }
  return value;
}

// AND, OR and XOR: Booleans and numbers count, texts and blanks in references do not; a
// direct text raises #VALUE!, as does having nothing to count.
template <class TCombine>
TwbFormulaValue Logical(const TwbFormulaArgs& args, bool start, TCombine combine) {
  bool result = start;
  bool any = false;
  // The first error met is raised at once and stops the walk.
  ForEachArgumentValue(args, 0, [&](const TwbFormulaScalar& value, bool direct) {
    if (IsError(value))
      RaiseFormulaError(std::get<TwbFormulaErrorCode>(value));
    if (std::holds_alternative<std::string>(value) && !direct)
      return;
    if (IsBlank(value))
      return;
    // XOR's combine is "not equal", so the result is TRUE when the number of TRUE values is odd.
    // XOR(TRUE,TRUE,1) runs false→true→false→true and gives TRUE.
    result = combine(result, ScalarBoolean(value));
    any = true;
  });
  // For example, AND over a range that holds only texts and blanks has counted nothing, so the
  // result is #VALUE!.
  if (!any)
    RaiseFormulaError(ecValue);
  return TwbFormulaScalar{result};
}

TwbFormulaValue And(const TwbFormulaArgs& args) {
  return Logical(args, true, [](bool a, bool b) { return a && b; });
}

TwbFormulaValue Or(const TwbFormulaArgs& args) {
  return Logical(args, false, [](bool a, bool b) { return a || b; });
}

TwbFormulaValue Xor(const TwbFormulaArgs& args) {
  return Logical(args, false, [](bool a, bool b) { return a != b; });
}

TwbFormulaValue Not(const TwbFormulaArgs& args) {
  return TwbFormulaScalar{!args.Boolean(0)};
}

template <bool Value> TwbFormulaValue Constant(const TwbFormulaArgs&) {
  return TwbFormulaScalar{Value};
}

template <class TTest> TwbFormulaValue Is(const TwbFormulaArgs& args, TTest test) {
  // Each IS function passes its own test; the result is always a Boolean scalar.
  return TwbFormulaScalar{static_cast<bool>(test(args.Scalar(0)))};
}

TwbFormulaValue IsBlankFunction(const TwbFormulaArgs& args) {
  return Is(args, [](const TwbFormulaScalar& v) { return IsBlank(v); });
}

TwbFormulaValue IsNumber(const TwbFormulaArgs& args) {
  return Is(args, [](const TwbFormulaScalar& v) { return std::holds_alternative<double>(v); });
}

TwbFormulaValue IsText(const TwbFormulaArgs& args) {
  return Is(args, [](const TwbFormulaScalar& v) { return std::holds_alternative<std::string>(v); });
}

TwbFormulaValue IsErrorFunction(const TwbFormulaArgs& args) {
  return Is(args, [](const TwbFormulaScalar& v) { return IsError(v); });
}

TwbFormulaValue IsNotAvailable(const TwbFormulaArgs& args) {
  return Is(args, [](const TwbFormulaScalar& v) {
    return IsError(v) && std::get<TwbFormulaErrorCode>(v) == ecNA;
  });
}

TwbFormulaValue IsErrorButNotAvailable(const TwbFormulaArgs& args) {
  return Is(args, [](const TwbFormulaScalar& v) {
    return IsError(v) && std::get<TwbFormulaErrorCode>(v) != ecNA;
  });
}

// The error's number: #NULL! 1, #DIV/0! 2, #VALUE! 3, #REF! 4, #NAME? 5, #NUM! 6, #N/A 7.
TwbFormulaValue ErrorType(const TwbFormulaArgs& args) {
  const TwbFormulaScalar value = args.Scalar(0);
  if (!IsError(value))
    RaiseFormulaError(ecNA);
  // The enumerator's value is returned as the number, so the enum's values must follow the numbers
  // listed above.
  return TwbFormulaScalar{static_cast<double>(std::get<TwbFormulaErrorCode>(value))};
}

// 1 number (or blank), 2 text, 4 Boolean, 16 error, 64 array.
TwbFormulaValue Type(const TwbFormulaArgs& args) {
  TwbFormulaValue value;
  // An error raised while evaluating the argument is reported as type 16, not raised.
  try {
    value = args.Value(0);
  } catch (const EwbFormulaErrorValue&) {
    return TwbFormulaScalar{16.0};
  }
  const auto* reference = std::get_if<TwbFormulaReference>(&value);
  // Arrays, and references with several areas or cells, count as arrays.
  if (std::holds_alternative<TwbFormulaArray>(value) ||
      (reference && (reference->Areas.size() != 1 || reference->Areas.front().CellCount() > 1)))
    return TwbFormulaScalar{64.0};
  const TwbFormulaScalar scalar = args.Evaluator().Scalar(value);
  // Indexed by the scalar's variant alternative, so the order of this table must follow the order
  // of TwbFormulaScalar's alternatives: blank, Boolean, number, text, error.
  constexpr double Codes[] = {1, 4, 1, 2, 16};
  return TwbFormulaScalar{Codes[scalar.index()]};
}

// Each entry gives the name, the fewest and the most arguments, and the function.
constexpr TwbFormulaFunctionInfo Functions[] = {
    {"AND", 1, wbFormulaManyArgs, And},
    {"ERROR.TYPE", 1, 1, ErrorType},
    {"FALSE", 0, 0, Constant<false>},
    {"IF", 1, 3, If},
    {"IFERROR", 2, 2, IfError<false>},
    {"IFNA", 2, 2, IfError<true>},
    {"IFS", 2, wbFormulaManyArgs, Ifs},
    {"ISBLANK", 1, 1, IsBlankFunction},
    {"ISERR", 1, 1, IsErrorButNotAvailable},
    {"ISERROR", 1, 1, IsErrorFunction},
    {"ISNA", 1, 1, IsNotAvailable},
    {"ISNUMBER", 1, 1, IsNumber},
    {"ISTEXT", 1, 1, IsText},
    {"NOT", 1, 1, Not},
    {"OR", 1, wbFormulaManyArgs, Or},
    {"TRUE", 0, 0, Constant<true>},
    {"TYPE", 1, 1, Type},
    {"XOR", 1, wbFormulaManyArgs, Xor},
};

} // namespace

std::span<const TwbFormulaFunctionInfo> LogicFormulaFunctions() {
  return Functions;
}

} // namespace wv
