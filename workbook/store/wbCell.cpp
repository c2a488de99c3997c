#include "wbCell.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "wbDateTimeRange.h"
#include "wbNumberText.h"
#include "wbWorkbook.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace wv {
namespace {

// Whole numbers convert only where they fit; anything else is an error, not a wrapped value.
template <class T> T Truncated(double value, const char* kind) {
  const double whole = std::trunc(value);
  if (!(whole >= static_cast<double>(std::numeric_limits<T>::min()) &&
        whole < -static_cast<double>(std::numeric_limits<T>::min())))
    throw EConvertError("'" + GeneralNumberText(value, FormatSettings().DecimalSeparator) +
                        "' is not a valid " + kind + " value");
  return static_cast<T>(whole);
}

double TextNumber(const std::string& text) {
  std::string invariant = text;
  const std::string& separator = FormatSettings().DecimalSeparator;
  if (const std::size_t at = invariant.find(separator); separator != "." && at != std::string::npos)
    invariant.replace(at, separator.size(), ".");
  double value = 0;
  const auto [end, error] =
      std::from_chars(invariant.data(), invariant.data() + invariant.size(), value);
  if (invariant.empty() || error != std::errc() || end != invariant.data() + invariant.size())
    throw EConvertError("Could not convert variant of type (String) into type (Double)");
  return value;
}

} // namespace

TwbCell::TwbCell(TwbRowCells* owner, std::int32_t columnIndex, TwbCellStyleHandle* style) noexcept
    : TwbDynamicListItem(owner, columnIndex), FStyleHandle(style) {
  FStyleHandle->AddRef();
}

TwbCell::~TwbCell() {
  ReleaseValue();
  FStyleHandle->Release();
}

TwbRow& TwbCell::Row() const noexcept {
  return static_cast<TwbRowCells*>(Owner())->Row();
}

std::int32_t TwbCell::RowIndex() const noexcept {
  return Row().Index();
}

TwbWorksheet& TwbCell::View() const noexcept {
  return Row().View();
}

TwbWorkbook& TwbCell::Workbook() const noexcept {
  return View().Workbook();
}

void TwbCell::SetStyleHandle(TwbCellStyleHandle* handle) noexcept {
  if (handle == FStyleHandle)
    return;
  handle->AddRef();
  FStyleHandle->Release();
  FStyleHandle = handle;
}

void TwbCell::ReleaseValue() noexcept {
  if (FDataType == cdtString)
    FData.String->Release();
  else if (FDataType == cdtFormula)
    std::unique_ptr<TwbCellFormula> owned(FData.Formula);
  FDataType = cdtBlank;
  FData.Currency = 0;
}

void TwbCell::Clear() noexcept {
  ReleaseValue();
}

void TwbCell::SetAsBoolean(bool value) {
  Store<std::uint8_t>(cdtBoolean, &TValue::Byte, value ? 1 : 0);
}

void TwbCell::SetAsError(TwbFormulaErrorCode value) {
  Store<std::uint8_t>(cdtError, &TValue::Byte, value);
}

void TwbCell::SetAsCurrency(TwbCurrency value) {
  Store(cdtCurrency, &TValue::Currency, value.Scaled);
  SetNumberFormatID(7);
}

void TwbCell::SetAsFloat(double value) {
  Store(cdtFloat, &TValue::Float, value);
}

void TwbCell::SetAsDateTime(TDateTime value) {
  if (value == -700000) {
    Clear();
    return;
  }
  if (!(value >= wbMinDateTime && value <= wbMaxDateTime))
    throw EConvertError("'" + GeneralNumberText(value, FormatSettings().DecimalSeparator) +
                        "' is not a valid date and time");
  value = RoundToNineDecimals(value);
  // Serials 1-60 count the 29 February 1900 that never was; the day count does not.
  if (value >= 1 && value <= 60)
    value -= 1;
  Store(cdtDateTime, &TValue::Float, value);
  if (FStyleHandle->DataFormat()->IsDateTime())
    return;
  const bool wholeDay = std::fabs(value) > 1e-12 && std::fabs(value - std::trunc(value)) <= 1e-12;
  // A time of day alone, or a date with a time.
  SetNumberFormatID(wholeDay ? 14 : std::fabs(value) < 1 ? 21 : 22);
}

void TwbCell::SetAsInteger(std::int32_t value) {
  Store(cdtInteger, &TValue::Integer, value);
}

void TwbCell::SetAsSharedString(TwbSharedString* value) {
  if (FDataType == cdtString && FData.String == value)
    return;
  if (value == nullptr) {
    Clear();
    return;
  }
  value->AddRef();
  ReleaseValue();
  FDataType = cdtString;
  FData.String = value;
}

void TwbCell::SetAsString(std::string value) {
  const TwbSharedStringRef entry = Workbook().StringTable().Add(std::move(value));
  SetAsSharedString(entry.Get());
}

void TwbCell::SetAsFormula(std::unique_ptr<TwbCellFormula> formula) {
  if (!formula) {
    Clear();
    return;
  }
  ReleaseValue();
  formula->FCell = this;
  FDataType = cdtFormula;
  FData.Formula = formula.release();
}

void TwbCell::SetNumberFormatID(int id) {
  TwbCellStyles& styles = Workbook().CellStyles();
  TwbFormatHandle* format = styles.Formats().PredefinedFormats().GetFormatHandleByID(id);
  if (FStyleHandle->DataFormat() != format)
    SetStyleHandle(styles.StyleWithFormat(*FStyleHandle, format).Get());
}

bool TwbCell::AsBoolean() const {
  return FDataType == cdtBoolean ? FData.Byte != 0 : AsFloat() != 0;
}

TwbCurrency TwbCell::AsCurrency() const {
  if (FDataType == cdtCurrency)
    return {FData.Currency};
  return {Truncated<std::int64_t>(std::nearbyint(AsFloat() * 10000), "currency")};
}

TwbFormulaErrorCode TwbCell::AsError() const {
  if (FDataType == cdtError)
    return static_cast<TwbFormulaErrorCode>(FData.Byte);
  if (FDataType == cdtFormula)
    if (const TwbVariant value = FData.Formula->Value();
        std::holds_alternative<TwbFormulaErrorCode>(value))
      return std::get<TwbFormulaErrorCode>(value);
  const std::int32_t code = AsInteger();
  return code >= ecNone && code <= ecNA ? static_cast<TwbFormulaErrorCode>(code) : ecNone;
}

double TwbCell::AsFloat() const {
  switch (FDataType) {
  case cdtFloat:
  case cdtDateTime:
    return FData.Float;
  case cdtBoolean:
    return FData.Byte;
  case cdtCurrency:
    return static_cast<double>(FData.Currency) / 10000;
  case cdtInteger:
    return FData.Integer;
  case cdtFormula:
    return FormulaNumber();
  case cdtBlank:
  case cdtError:
  case cdtString:
    return 0;
  }
  return 0;
}

double TwbCell::FormulaNumber() const {
  const TwbVariant value = FData.Formula->Value();
  if (std::holds_alternative<TwbFormulaErrorCode>(value))
    throw EConvertError("Could not convert variant of type (Error) into type (Double)");
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
          return TextNumber(v);
        else if constexpr (std::is_same_v<T, TwbCurrency>)
          return static_cast<double>(v.Scaled) / 10000;
        else if constexpr (std::is_same_v<T, TwbDateTimeValue>)
          return v.Value;
        else if constexpr (std::is_same_v<T, std::monostate>)
          return 0;
        else
          return static_cast<double>(v);
      },
      value);
}

TwbCellFormula* TwbCell::AsFormula() const noexcept {
  return FDataType == cdtFormula ? FData.Formula : nullptr;
}

std::int32_t TwbCell::AsInteger() const {
  return FDataType == cdtInteger ? FData.Integer : Truncated<std::int32_t>(AsFloat(), "integer");
}

TwbSharedString* TwbCell::AsSharedString() const noexcept {
  return FDataType == cdtString ? FData.String : nullptr;
}

TwbVariant TwbCell::AsVariant() const {
  switch (FDataType) {
  case cdtBlank:
    return {};
  case cdtBoolean:
    return FData.Byte != 0;
  case cdtError:
    return static_cast<std::int32_t>(FData.Byte);
  case cdtCurrency:
    return TwbCurrency{FData.Currency};
  case cdtFloat:
    if (FStyleHandle->DataFormat()->NumberKind(FData.Float) != nkNumber)
      return TwbDateTimeValue{FData.Float};
    return FData.Float;
  case cdtDateTime:
    return TwbDateTimeValue{FData.Float};
  case cdtInteger:
    return FData.Integer;
  case cdtString:
    return std::string(FData.String->Value());
  case cdtFormula:
    return FData.Formula->Value();
  }
  return {};
}

bool TwbCell::HasValue() const noexcept {
  switch (FDataType) {
  case cdtBoolean:
  case cdtCurrency:
  case cdtFloat:
  case cdtDateTime:
  case cdtInteger:
  case cdtFormula:
    return true;
  case cdtString:
    return !FData.String->Value().empty();
  case cdtBlank:
  case cdtError:
    return false;
  }
  return false;
}

} // namespace wv
