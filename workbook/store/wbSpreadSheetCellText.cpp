#include "wbSpreadSheetCellText.h"

#include "FormatSettings.h"
#include "wbDateTimeRange.h"
#include "wbNumberText.h"
#include "wbSpreadSheetCore.h"

#include <cmath>

namespace wv {
namespace {

constexpr double MSecsPerDay = 86'400'000;
constexpr TDateTime Serial1904 = 1462; // 1 January 1904 in the 1900 system

const std::string& BooleanText(bool value) {
  static const std::string Texts[] = {"FALSE", "TRUE"};
  return Texts[value ? 1 : 0];
}

std::string NumberText(double value) {
  return GeneralNumberText(value, FormatSettings().DecimalSeparator);
}

// The time of day in whole milliseconds, from the absolute value as days before 1899 do.
double TimeOfDayMSecs(double value) {
  return std::fmod(std::fabs(std::nearbyint(value * MSecsPerDay)), MSecsPerDay);
}

bool DateSystem1904(const TwbSpreadSheetCell& cell) {
  return cell.SpreadSheet().OptionsView().DateTimeSystem == dts1904;
}

bool ShowsFormula(const TwbSpreadSheetCell& cell) {
  const TwbDefaultBoolean own = cell.ShowFormula();
  if (own != bDefault)
    return own == bTrue;
  const TwbDefaultBoolean sheet = cell.View().Options().ShowFormulas;
  if (sheet != bDefault)
    return sheet == bTrue;
  return cell.SpreadSheet().OptionsView().ShowFormulas;
}

std::string FloatText(const TwbSpreadSheetCell& cell, double value) {
  if (!std::isfinite(value))
    return NumberText(value);
  if (cell.StyleHandle()->DataFormat()->IsTime())
    return TimeText(value);
  if (const std::optional<TDateTime> moment = TryGetDateTimeValue(cell))
    return DateTimeText(*moment, DateSystem1904(cell));
  return NumberText(value);
}

} // namespace

std::optional<TDateTime> TryGetDateTimeValue(const TwbSpreadSheetCell& cell) {
  if (cell.DataType() != cdtFloat || !cell.StyleHandle()->DataFormat()->IsDateTime())
    return std::nullopt;
  const double value = cell.AsFloat();
  if (!(value >= 0 && value <= wbMaxDateTime))
    return std::nullopt;
  return RoundToNineDecimals(value);
}

std::string DateTimeText(TDateTime value, bool dateSystem1904) {
  if (dateSystem1904)
    value += Serial1904;
  // Cells hold only valid dates; a formula may compute anything.
  if (!(value >= wbMinDateTime && value <= wbMaxDateTime + Serial1904))
    return NumberText(value);
  const TFormatSettings& settings = FormatSettings();
  std::string text = FormatDateTime(settings.ShortDateFormat, value, settings);
  if (TimeOfDayMSecs(value) != 0)
    text += ' ' + FormatDateTime(settings.LongTimeFormat, value, settings);
  return text;
}

std::string TimeText(double value) {
  const TFormatSettings& settings = FormatSettings();
  // Only the time of day is written, so a value of any size is reduced to it first.
  return FormatDateTime(settings.LongTimeFormat, TimeOfDayMSecs(value) / MSecsPerDay, settings);
}

std::string VariantText(const TwbVariant& value, bool dateSystem1904) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return {};
        else if constexpr (std::is_same_v<T, bool>)
          return BooleanText(v);
        else if constexpr (std::is_same_v<T, std::int32_t>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<T, double>)
          return NumberText(v);
        else if constexpr (std::is_same_v<T, std::string>)
          return v;
        else if constexpr (std::is_same_v<T, TwbCurrency>)
          return CurrencyText(v.Scaled, FormatSettings().DecimalSeparator);
        else if constexpr (std::is_same_v<T, TwbDateTimeValue>)
          return DateTimeText(v.Value, dateSystem1904);
        else
          return ErrorCodeText(v);
      },
      value);
}

std::string TwbSpreadSheetCell::AsString() const {
  switch (FDataType) {
  case cdtBlank:
    return {};
  case cdtBoolean:
    return BooleanText(FData.Byte != 0);
  case cdtError:
    return ErrorCodeText(FData.Byte);
  case cdtCurrency:
    return CurrencyText(FData.Currency, FormatSettings().DecimalSeparator);
  case cdtFloat:
    return FloatText(*this, FData.Float);
  case cdtDateTime:
    return DateTimeText(FData.Float, DateSystem1904(*this));
  case cdtInteger:
    return std::to_string(FData.Integer);
  case cdtString:
    return FData.String->Value();
  case cdtFormula:
    return ShowsFormula(*this) ? FData.Formula->SourceText()
                               : VariantText(FData.Formula->Value(), DateSystem1904(*this));
  }
  return {};
}

} // namespace wv
