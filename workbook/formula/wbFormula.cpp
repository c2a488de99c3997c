#include "wbFormula.h"

#include "wbFormulaErrorValue.h"
#include "wbFormulaEvaluator.h"
#include "wbFormulaWriter.h"
#include "wbWorkbook.h"

namespace wv {

std::string TwbFormula::SourceText() const {
  if (FPlacement.RowShift == 0 && FPlacement.ColumnShift == 0)
    return FExpression->Source;
  return "=" + WriteFormula(*FExpression->Root, FPlacement.RowShift, FPlacement.ColumnShift);
}

TwbVariant TwbFormula::FallbackValue() const {
  if (std::holds_alternative<std::monostate>(FStoredValue))
    return ecName;
  return FStoredValue;
}

TwbVariant TwbFormula::Value() const {
  const TwbCell& cell = *Cell();
  TwbVariant value = FallbackValue();
  if (FExpression->Calculable) {
    TwbFormulaCalculation calculation(cell.Workbook());
    value = std::visit([](const auto& v) -> TwbVariant { return v; }, calculation.Run(*this));
  }
  if (const auto* number = std::get_if<double>(&value);
      number && cell.StyleHandle()->DataFormat()->NumberKind(*number) != nkNumber)
    return TwbDateTimeValue{*number};
  return value;
}

TwbFormulaScalar TwbFormula::Calculate(TwbFormulaCalculation& calculation) const {
  const TwbCell& cell = *Cell();
  const TwbFormulaSite site{&cell.View(), cell.RowIndex() - FPlacement.ItemRow,
                            cell.ColumnIndex() - FPlacement.ItemColumn, FPlacement.RowShift,
                            FPlacement.ColumnShift};
  TwbFormulaEvaluator evaluator(calculation, site, FPlacement.Array);
  TwbFormulaScalar result;
  if (!FPlacement.Array) {
    try {
      result = evaluator.Scalar(evaluator.Evaluate(*FExpression->Root));
    } catch (const EwbFormulaErrorValue& error) {
      return error.Code;
    }
  } else {
    const TwbFormulaCalculation::TArrayKey key{FExpression.get(), site.Sheet, site.Row,
                                               site.Column};
    if (!calculation.FindArray(key)) {
      TwbFormulaArray array;
      try {
        array = evaluator.Array(evaluator.Evaluate(*FExpression->Root));
      } catch (const EwbFormulaErrorValue& error) {
        array = TwbFormulaArray{1, 1, {error.Code}};
      }
      calculation.KeepArray(key, std::move(array));
    }
    const TwbFormulaArray& array = *calculation.FindArray(key);
    const std::int32_t row = array.Rows == 1 ? 0 : FPlacement.ItemRow;
    const std::int32_t column = array.Columns == 1 ? 0 : FPlacement.ItemColumn;
    if (row < 0 || column < 0 || row >= array.Rows || column >= array.Columns)
      return ecNA;
    result = array.At(row, column);
  }
  // A formula that reads a blank cell shows 0, and other formulas read it so.
  if (IsBlank(result))
    return 0.0;
  return result;
}

} // namespace wv
