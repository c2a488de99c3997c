#include "wbFormulaConvert.h"

#include "FormatSettings.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaTextCase.h"
#include "wbNumberText.h"

#include <charconv>
#include <cmath>

namespace wv {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::optional<double> PlainNumber(std::string_view text) {
  if (text.starts_with('+'))
    text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

int Rank(const TwbFormulaScalar& value) {
  if (std::holds_alternative<double>(value))
    return 0;
  if (std::holds_alternative<std::string>(value))
    return 1;
  return 2;
}

// The blank side of a comparison takes the other side's empty value.
TwbFormulaScalar BlankLike(const TwbFormulaScalar& other) {
  if (std::holds_alternative<std::string>(other))
    return std::string();
  if (std::holds_alternative<bool>(other))
    return false;
  return 0.0;
}

} // namespace

std::optional<double> TextToNumber(std::string_view text) {
  text = Trimmed(text);
  double scale = 1;
  if (text.ends_with('%')) {
    text.remove_suffix(1);
    scale = 0.01;
  }
  if (std::optional<double> value = PlainNumber(text))
    return *value * scale;
  const std::string& separator = FormatSettings().DecimalSeparator;
  const std::size_t at = text.find(separator);
  if (separator == "." || at == std::string_view::npos)
    return std::nullopt;
  std::string invariant(text);
  invariant.replace(at, separator.size(), ".");
  if (std::optional<double> value = PlainNumber(invariant))
    return *value * scale;
  return std::nullopt;
}

TwbFormulaErrorCode ScalarNumber(const TwbFormulaScalar& value, double& number) {
  if (const auto* code = std::get_if<TwbFormulaErrorCode>(&value))
    return *code;
  if (const auto* text = std::get_if<std::string>(&value)) {
    const std::optional<double> parsed = TextToNumber(*text);
    if (!parsed)
      return ecValue;
    number = *parsed;
  } else if (const auto* real = std::get_if<double>(&value)) {
    number = *real;
  } else if (const auto* boolean = std::get_if<bool>(&value)) {
    number = *boolean ? 1 : 0;
  } else {
    number = 0;
  }
  return ecNone;
}

double ScalarNumber(const TwbFormulaScalar& value) {
  double number = 0;
  if (const TwbFormulaErrorCode code = ScalarNumber(value, number); code != ecNone)
    RaiseFormulaError(code);
  return number;
}

std::string ScalarText(const TwbFormulaScalar& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return {};
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "TRUE" : "FALSE";
        else if constexpr (std::is_same_v<T, double>)
          return GeneralNumberText(v, FormatSettings().DecimalSeparator);
        else if constexpr (std::is_same_v<T, std::string>)
          return v;
        else
          RaiseFormulaError(v);
      },
      value);
}

bool ScalarBoolean(const TwbFormulaScalar& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (SameTextNoCase(*text, "TRUE"))
      return true;
    if (SameTextNoCase(*text, "FALSE"))
      return false;
    RaiseFormulaError(ecValue);
  }
  return ScalarNumber(value) != 0;
}

TwbFormulaScalar NumberResult(double value) {
  if (!std::isfinite(value))
    return ecNUM;
  return value;
}

TwbFormulaScalar TextResult(std::string value) {
  // Bytes bound characters from above, so most texts need no count.
  if (value.size() > wbFormulaMaxTextLength &&
      DecodeFormulaText(value).size() > wbFormulaMaxTextLength)
    RaiseFormulaError(ecValue);
  return value;
}

int CompareScalars(const TwbFormulaScalar& left, const TwbFormulaScalar& right) {
  if (IsError(left))
    RaiseFormulaError(std::get<TwbFormulaErrorCode>(left));
  if (IsError(right))
    RaiseFormulaError(std::get<TwbFormulaErrorCode>(right));
  if (IsBlank(left) && IsBlank(right))
    return 0;
  if (IsBlank(left))
    return CompareScalars(BlankLike(right), right);
  if (IsBlank(right))
    return CompareScalars(left, BlankLike(left));
  const int rank = Rank(left) - Rank(right);
  if (rank != 0)
    return rank;
  if (const auto* a = std::get_if<double>(&left)) {
    const double b = std::get<double>(right);
    return *a < b ? -1 : *a > b ? 1 : 0;
  }
  if (const auto* a = std::get_if<std::string>(&left))
    return CompareTextNoCase(*a, std::get<std::string>(right));
  return static_cast<int>(std::get<bool>(left)) - static_cast<int>(std::get<bool>(right));
}

bool OrderHolds(TwbFormulaOperator op, int order) noexcept {
  switch (op) {
  case foEqual:
    return order == 0;
  case foNotEqual:
    return order != 0;
  case foLess:
    return order < 0;
  case foLessEqual:
    return order <= 0;
  case foGreater:
    return order > 0;
  default:
    return order >= 0;
  }
}

TwbFormulaScalar VariantToScalar(const TwbVariant& value) {
  return std::visit(
      [](const auto& v) -> TwbFormulaScalar {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, TwbFormulaErrorCode>)
          return v;
        else if constexpr (std::is_same_v<T, std::int32_t>)
          return static_cast<double>(v);
        else if constexpr (std::is_same_v<T, TwbCurrency>)
          return static_cast<double>(v.Scaled) / 10000;
        else
          return v.Value;
      },
      value);
}

} // namespace wv
