#pragma once
// A cell of a worksheet: an item of its row's cell list (its index is its column) with a
// data type, a value held inline and a counted style handle. Cells are small and many;
// their sheet places them in blocks (see TwbItemPool).

#include "DefaultBoolean.h"
#include "wbCellFormula.h"
#include "wbDynamicItemList.h"
#include "wbVariant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace wv {

class TwbWorkbook;
class TwbCellStyleHandle;
class TwbSharedString;
class TwbRow;
class TwbRowCells;
class TwbWorksheet;

enum TwbCellDataType : std::uint8_t {
  cdtBlank,
  cdtBoolean,
  cdtError,
  cdtCurrency,
  cdtFloat,
  cdtDateTime,
  cdtInteger,
  cdtString,
  cdtFormula
};

class TwbCell final : public TwbDynamicListItem {
public:
  TwbCell(TwbRowCells* owner, std::int32_t columnIndex, TwbCellStyleHandle* style) noexcept;
  ~TwbCell();

  TwbCellDataType DataType() const noexcept { return FDataType; }
  std::int32_t ColumnIndex() const noexcept { return Index(); }
  std::int32_t RowIndex() const noexcept;
  TwbRow& Row() const noexcept;
  TwbWorksheet& View() const noexcept;
  TwbWorkbook& Workbook() const noexcept;

  TwbCellStyleHandle* StyleHandle() const noexcept { return FStyleHandle; }
  void SetStyleHandle(TwbCellStyleHandle* handle) noexcept;
  TwbDefaultBoolean ShowFormula() const noexcept { return FShowFormula; }
  void SetShowFormula(TwbDefaultBoolean value) noexcept { FShowFormula = value; }

  // Values, converted from whatever the cell holds.
  bool AsBoolean() const;
  TwbCurrency AsCurrency() const;
  TDateTime AsDateTime() const { return AsFloat(); }
  TwbFormulaErrorCode AsError() const;
  double AsFloat() const;
  TwbCellFormula* AsFormula() const noexcept;
  std::int32_t AsInteger() const;
  TwbSharedString* AsSharedString() const noexcept;
  TwbVariant AsVariant() const;
  // The cell's text, written with the process-wide regional settings.
  std::string AsString() const;

  void SetAsBoolean(bool value);
  // Also gives the cell the built-in currency format 7.
  void SetAsCurrency(TwbCurrency value);
  // -700000 clears the cell; any other value outside 1 January 100 ... 31 December 9999
  // raises EConvertError.
  void SetAsDateTime(TDateTime value);
  void SetAsError(TwbFormulaErrorCode value);
  void SetAsFloat(double value);
  void SetAsFormula(std::unique_ptr<TwbCellFormula> formula);
  void SetAsInteger(std::int32_t value);
  void SetAsSharedString(TwbSharedString* value);
  void SetAsString(std::string value);
  void Clear() noexcept;

  bool IsEmpty() const noexcept { return FDataType == cdtBlank; }
  bool IsFormula() const noexcept { return FDataType == cdtFormula; }
  bool HasValue() const noexcept;

private:
  union TValue {
    std::uint8_t Byte;
    std::int32_t Integer;
    std::int64_t Currency;
    double Float;
    TwbSharedString* String; // a counted reference
    TwbCellFormula* Formula; // owned
  };

  // Stores a plain value unless the cell already holds that type and value.
  template <class T> void Store(TwbCellDataType type, T TValue::*field, T value) noexcept {
    if (FDataType == type && FData.*field == value)
      return;
    ReleaseValue();
    FDataType = type;
    FData.*field = value;
  }
  void ReleaseValue() noexcept;
  void SetNumberFormatID(int id);
  double FormulaNumber() const;

  TwbDefaultBoolean FShowFormula = bDefault;
  TwbCellDataType FDataType = cdtBlank;
  TValue FData{};
  TwbCellStyleHandle* FStyleHandle; // a counted reference
};

// Null cells (absent ones) are empty too.
inline bool IsEmpty(const TwbCell* cell) noexcept {
  return cell == nullptr || cell->IsEmpty();
}
inline bool IsFormula(const TwbCell* cell) noexcept {
  return cell != nullptr && cell->IsFormula();
}

} // namespace wv
