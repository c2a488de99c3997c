// SUM, SUMPRODUCT and the arithmetic functions.

#include "wbFormulaAggregate.h"
#include "wbFormulaConvert.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaEvaluator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wv {
namespace {

TwbFormulaValue Number(double value) {
  return NumberResult(value);
}

// The value as its 15 significant digits say, so 2.675 * 100 rounds as 267.5 does and not
// as the binary 267.49999999999997 would.
double Decimal(double value) {
  std::array<char, 40> text{};
  // The 40-character buffer holds any %.15g form of a double, exponent included.
  std::snprintf(text.data(), text.size(), "%.15g", value);
  return std::strtod(text.data(), nullptr);
}

enum TRounding : std::uint8_t { rdNearest, rdUp, rdDown };

double RoundTo(double value, double digits, TRounding mode) {
  // Digits are truncated toward zero. More than 15 places leaves the value alone. Fewer than -308
  // gives 0, where 10 to that power would overflow.
  const double places = std::trunc(digits);
  if (places > 15)
    return value;
  if (places < -308)
    return 0;
  const double scale = std::pow(10.0, std::fabs(places));
  const double scaled = Decimal(places >= 0 ? value * scale : value / scale);
  const double magnitude = std::fabs(scaled);
  // Rounding works on the magnitude and then restores the sign, so halves go away from zero (-2.5
  // gives -3). ROUNDUP goes away from zero and ROUNDDOWN toward it. ROUND(1234.5, -2): 1234.5 /
  // 100 = 12.345, floor(12.845) = 12, and 12 × 100 = 1200.
  const double rounded = mode == rdNearest ? std::floor(magnitude + 0.5)
                         : mode == rdUp    ? std::ceil(magnitude)
                                           : std::floor(magnitude);
  const double result = std::copysign(rounded, scaled);
  return places >= 0 ? result / scale : result * scale;
}

template <TRounding Mode> TwbFormulaValue Round(const TwbFormulaArgs& args) {
  return Number(RoundTo(args.Number(0), args.Number(1), Mode));
}

TwbFormulaValue Trunc(const TwbFormulaArgs& args) {
  // TRUNC rounds toward zero, to 0 places by default.
  return Number(RoundTo(args.Number(0), args.Number(1, 0), rdDown));
}

TwbFormulaValue Sum(const TwbFormulaArgs& args) {
  double sum = 0;
  ForEachArgumentNumber(args, 0, [&](double value) { sum += value; });
  return Number(sum);
}

// Multiplies the arrays item by item and adds the products; arrays of different shapes
// give #VALUE!, and items that are not numbers count as 0.
TwbFormulaValue SumProduct(const TwbFormulaArgs& args) {
  std::vector<TwbFormulaArray> arrays;
  for (int i = 0; i < args.Count(); ++i) {
    arrays.push_back(args.Evaluator().Array(args.Value(i)));
    // Every array is checked against the first, so all of them share one shape and the flat index
    // below lines up.
    if (arrays.back().Rows != arrays.front().Rows ||
        arrays.back().Columns != arrays.front().Columns)
      RaiseFormulaError(ecValue);
  }
  double sum = 0;
  for (std::size_t item = 0; item < arrays.front().Items.size(); ++item) {
    double product = 1;
    for (const TwbFormulaArray& array : arrays) {
      const TwbFormulaScalar& value = array.Items[item];
      if (IsError(value))
        RaiseFormulaError(std::get<TwbFormulaErrorCode>(value));
      const auto* number = std::get_if<double>(&value);
      // Texts, Booleans and blanks make the product 0; errors are raised before this.
      product *= number ? *number : 0;
    }
    sum += product;
  }
  return Number(sum);
}

TwbFormulaValue Abs(const TwbFormulaArgs& args) {
  return Number(std::fabs(args.Number(0)));
}

TwbFormulaValue Int(const TwbFormulaArgs& args) {
  // INT uses floor, so INT(-2.5) is -3.
  return Number(std::floor(args.Number(0)));
}

TwbFormulaValue Mod(const TwbFormulaArgs& args) {
  const double number = args.Number(0);
  const double divisor = args.Number(1);
  if (divisor == 0)
    RaiseFormulaError(ecDivByZero);
  // The result takes the divisor's sign: MOD(-3, 2) = -3 - 2 × floor(-1.5) = -3 + 4 = 1.
  return Number(number - divisor * std::floor(number / divisor));
}

TwbFormulaValue Power(const TwbFormulaArgs& args) {
  const double base = args.Number(0);
  const double exponent = args.Number(1);
  // Zero raised to a negative power would divide by zero, so it gives #DIV/0!.
  if (base == 0 && exponent < 0)
    RaiseFormulaError(ecDivByZero);
  return Number(std::pow(base, exponent));
}

TwbFormulaValue Sqrt(const TwbFormulaArgs& args) {
  const double value = args.Number(0);
  if (value < 0)
    RaiseFormulaError(ecNUM);
  return Number(std::sqrt(value));
}

constexpr TwbFormulaFunctionInfo Functions[] = {
    {"ABS", 1, 1, Abs},
    {"INT", 1, 1, Int},
    {"MOD", 2, 2, Mod},
    {"POWER", 2, 2, Power},
    {"ROUND", 2, 2, Round<rdNearest>},
    {"ROUNDDOWN", 2, 2, Round<rdDown>},
    {"ROUNDUP", 2, 2, Round<rdUp>},
    {"SQRT", 1, 1, Sqrt},
    {"SUM", 1, wbFormulaManyArgs, Sum},
    {"SUMPRODUCT", 1, wbFormulaManyArgs, SumProduct, true},
    {"TRUNC", 1, 2, Trunc},
};

} // namespace

std::span<const TwbFormulaFunctionInfo> MathFormulaFunctions() {
  return Functions;
}

} // namespace wv
