#pragma once
// Conversions between the kinds of formula values, as operators and functions apply them:
// a blank is 0, "" or FALSE as the other side needs; texts that hold numbers count as
// numbers where a number is needed; an error value is raised wherever it is used.

#include "wbFormulaNode.h"
#include "wbFormulaValue.h"
#include "wbVariant.h"

#include <optional>
#include <string>
#include <string_view>

namespace wv {

// The number a text holds ("12", " -1.5E3 ", "50%", the regional decimal separator
// accepted too), or nothing.
std::optional<double> TextToNumber(std::string_view text);

double ScalarNumber(const TwbFormulaScalar& value);
// ScalarNumber without raising: the error (ecNone when `number` is set). Item-by-item
// operations over large arrays take this path, as most of their failures are data.
TwbFormulaErrorCode ScalarNumber(const TwbFormulaScalar& value, double& number);
std::string ScalarText(const TwbFormulaScalar& value);
bool ScalarBoolean(const TwbFormulaScalar& value);
// A number result: infinities and NaN become #NUM!.
TwbFormulaScalar NumberResult(double value);

// The most characters a text value holds, as a cell does.
constexpr std::size_t wbFormulaMaxTextLength = 32'767;
// A text result: #VALUE! beyond wbFormulaMaxTextLength characters.
TwbFormulaScalar TextResult(std::string value);

// Order of two values as comparisons see it: numbers before texts before Booleans, texts
// without regard to letter case, a blank as the other side's empty value. Raises an error
// operand. Negative, zero or positive.
int CompareScalars(const TwbFormulaScalar& left, const TwbFormulaScalar& right);

// Whether an order from CompareScalars satisfies a comparison operator (foEqual ...
// foGreaterEqual).
bool OrderHolds(TwbFormulaOperator op, int order) noexcept;

TwbFormulaScalar VariantToScalar(const TwbVariant& value);

} // namespace wv
