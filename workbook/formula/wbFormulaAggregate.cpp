#include "wbFormulaAggregate.h"

#include "wbFormulaConvert.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaEvaluator.h"

namespace wv {

void ForEachItem(const TwbFormulaEvaluator& evaluator, const TwbFormulaValue& value,
                 const TwbFormulaCellVisitor& visitor) {
  if (const auto* scalar = std::get_if<TwbFormulaScalar>(&value)) {
    visitor(0, 0, *scalar);
  } else if (const auto* array = std::get_if<TwbFormulaArray>(&value)) {
    for (std::int32_t r = 0; r < array->Rows; ++r)
      for (std::int32_t c = 0; c < array->Columns; ++c)
        visitor(r, c, array->At(r, c));
  } else {
    for (const TwbFormulaArea& area : std::get<TwbFormulaReference>(value).Areas)
      evaluator.ForEachCell(
          area, [&](std::int32_t row, std::int32_t column, const TwbFormulaScalar& item) {
            visitor(row - area.Top, column - area.Left, item);
          });
  }
}

void ForEachArgumentValue(const TwbFormulaArgs& args, int first,
                          const TwbFormulaArgumentVisitor& visitor) {
  for (int i = first; i < args.Count(); ++i) {
    TwbFormulaValue value;
    try {
      value = args.Value(i);
    } catch (const EwbFormulaErrorValue& error) {
      visitor(error.Code, true);
      continue;
    }
    if (const auto* scalar = std::get_if<TwbFormulaScalar>(&value)) {
      visitor(*scalar, true);
      continue;
    }
    ForEachItem(
        args.Evaluator(), value,
        [&](std::int32_t, std::int32_t, const TwbFormulaScalar& item) { visitor(item, false); });
  }
}

void ForEachArgumentNumber(const TwbFormulaArgs& args, int first,
                           const std::function<void(double)>& visitor) {
  ForEachArgumentValue(args, first, [&](const TwbFormulaScalar& value, bool direct) {
    if (IsError(value))
      RaiseFormulaError(std::get<TwbFormulaErrorCode>(value));
    if (direct)
      visitor(ScalarNumber(value));
    else if (const auto* number = std::get_if<double>(&value))
      visitor(*number);
  });
}

} // namespace wv
