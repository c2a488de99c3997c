#include "wbCellText.h"

#include "FormatSettings.h"
#include "wbDateTimeRange.h"
#include "wbNumberText.h"
#include "wbWorkbook.h"

#include <cmath>
#include <cstdint>

namespace wv {
namespace {

constexpr double MSecsPerDay = 86'400'000;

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

bool DateSystem1904(const TwbCell& cell) {
  return cell.Workbook().OptionsView().DateTimeSystem == dts1904;
}

bool ShowsFormula(const TwbCell& cell) {
  const TwbDefaultBoolean own = cell.ShowFormula();
  if (own != bDefault)
    return own == bTrue;
  const TwbDefaultBoolean sheet = cell.View().Options().ShowFormulas;
  if (sheet != bDefault)
    return sheet == bTrue;
  return cell.Workbook().OptionsView().ShowFormulas;
}

// Whole milliseconds of a time, or none when they are too many to count exactly.
std::optional<double> TimeMSecs(double value) {
  const double ms = std::nearbyint(std::fabs(value) * MSecsPerDay);
  if (!(ms < 0x1p53))
    return std::nullopt;
  return ms;
}

// The long time layout for an elapsed time: its first run of the unit's letter becomes
// the quoted count, padded to the run's width; the larger units before it and an AM/PM
// marker (a 12-hour clock cannot show a count) are left out.
std::string ElapsedLayout(const std::string& layout, char letter, std::int64_t count) {
  const auto lower = [](char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  };
  std::string out;
  std::size_t kept = 0; // where the part of the layout still to copy starts
  bool replaced = false;
  for (std::size_t i = 0; i < layout.size();) {
    const char c = layout[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = layout.find(c, i + 1);
      i = end == std::string::npos ? layout.size() : end + 1;
      continue;
    }
    if (!replaced && lower(c) == letter) {
      std::size_t run = 0;
      while (i + run < layout.size() && lower(layout[i + run]) == letter)
        ++run;
      std::string digits = std::to_string(count);
      if (run > 1 && digits.size() < 2)
        digits.insert(0, 1, '0');
      // Hours are the largest unit: what stands before them stays.
      if (letter == 'h')
        out.append(layout, kept, i - kept);
      out.append("\"").append(digits).append("\"");
      kept = i + run;
      replaced = true;
      i = kept;
      continue;
    }
    if (layout.compare(i, 5, "am/pm") == 0 || layout.compare(i, 5, "AM/PM") == 0) {
      std::size_t end = i;
      while (end > kept && layout[end - 1] == ' ')
        --end;
      if (replaced)
        out.append(layout, kept, end - kept);
      kept = i + 5;
      i = kept;
      continue;
    }
    ++i;
  }
  if (!replaced)
    return "\"" + std::to_string(count) + "\"";
  return out.append(layout, kept, std::string::npos);
}

std::string FloatText(const TwbCell& cell, double value) {
  const TwbFormatHandle& format = *cell.StyleHandle()->DataFormat();
  switch (format.NumberKind(value)) {
  case nkTime:
    if (const TwbNumberFormatElementKind unit = format.Formatter().Format().ElapsedUnit();
        unit != nfeLiteral)
      return ElapsedTimeText(value, unit);
    return TimeText(value);
  case nkDateTime:
    return DateTimeText(RoundToNineDecimals(value), DateSystem1904(cell));
  case nkNumber:
    break;
  }
  return NumberText(value);
}

// A formula's result reads as the same number in a plain cell would.
std::string FormulaText(const TwbCell& cell, const TwbVariant& value) {
  if (const auto* number = std::get_if<double>(&value))
    return FloatText(cell, *number);
  if (const auto* moment = std::get_if<TwbDateTimeValue>(&value);
      moment != nullptr && cell.StyleHandle()->DataFormat()->NumberKind(moment->Value) != nkNumber)
    return FloatText(cell, moment->Value);
  return VariantText(value, DateSystem1904(cell));
}

} // namespace

std::optional<TDateTime> TryGetDateTimeValue(const TwbCell& cell) {
  if (cell.DataType() != cdtFloat ||
      cell.StyleHandle()->DataFormat()->NumberKind(cell.AsFloat()) != nkDateTime)
    return std::nullopt;
  return RoundToNineDecimals(cell.AsFloat());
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
  // Only the time of day is written, so a value of any size is reduced to it first; one too
  // large for milliseconds to be counted has none.
  const double ms = TimeOfDayMSecs(value);
  if (std::isnan(ms))
    return NumberText(value);
  return FormatDateTime(settings.LongTimeFormat, ms / MSecsPerDay, settings);
}

std::string ElapsedTimeText(double value, TwbNumberFormatElementKind unit) {
  const std::optional<double> ms = TimeMSecs(value);
  if (!ms)
    return NumberText(value);
  const double unitMSecs = unit == nfeHours ? 3'600'000 : unit == nfeMinutes ? 60'000 : 1'000;
  const char letter = unit == nfeHours ? 'h' : unit == nfeMinutes ? 'n' : 's';
  const auto count = static_cast<std::int64_t>(std::floor(*ms / unitMSecs));
  const TFormatSettings& settings = FormatSettings();
  std::string text = FormatDateTime(ElapsedLayout(settings.LongTimeFormat, letter, count),
                                    std::fmod(*ms, unitMSecs) / MSecsPerDay, settings);
  return value < 0 && *ms != 0 ? "-" + text : text;
}

std::string_view CellTextView(const TwbCell& cell, std::string& scratch) {
  if (cell.DataType() == cdtString)
    return cell.AsSharedString()->Value();
  return scratch = cell.AsString();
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

std::string TwbCell::AsString() const {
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
    return std::string(FData.String->Value());
  case cdtFormula:
    return ShowsFormula(*this) ? FData.Formula->SourceText()
                               : FormulaText(*this, FData.Formula->Value());
  }
  return {};
}

} // namespace wv
