#pragma once
// A c element of a worksheet: the cell it makes, and the v, f and is children that give the
// cell its value. One handler serves the whole part and is reset at each cell, so reading a
// cell allocates only what its value needs.

#include "wbVariant.h"
#include "wbXLSXWorksheetAttributes.h"
#include "wbXLSXWorksheetCellFormulaHandler.h"
#include "wbXLSXWorksheetCellValueHandler.h"
#include "wbXMLNodeHandler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

class TwbCell;
class TwbRow;
class TwbXLSXWorksheetReader;

// What a cell's t says its v holds; two kinds are set by children instead.
enum TwbXLSXCellValueType : std::uint8_t {
  cvtNone,         // unknown t: v sets nothing
  cvtNumberOrText, // no t
  cvtBoolean,      // b
  cvtError,        // e
  cvtNumber,       // n
  cvtSharedString, // s
  cvtText,         // str
  cvtInlineString, // inlineStr, and after an is element
  cvtDate,         // d: an ISO 8601 date, date-time or time
  cvtFormula       // after an f element: v sets nothing
};

// The value type a t text names (ASCII letter case ignored; absent or empty: no t).
TwbXLSXCellValueType CellValueTypeOf(std::string_view t) noexcept;

// The message of a row, column or shared string index that is out of range.
std::string IndexMessage(const char* what, std::int64_t index);

class TwbXLSXWorksheetCellHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetCellHandler(TwbXLSXWorksheetReader& owner);

  void SetRow(TwbRow* row) noexcept { FRow = row; }
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;
  void OnEnd() override;

  // A c element starts; whether it made a cell (its children are skipped when not).
  bool Open(const TwbXLSXCellAttributes& attributes);
  TwbXLSXWorksheetCellFormulaHandler& Formula() noexcept { return *FFormulaHandler; }

  // A text of v, applied by the value type.
  void ApplyValue(std::string_view text);
  // An f element ended.
  void ApplyFormula(std::string expression, bool isArray, std::int32_t sharedIndex,
                    std::string_view reference);
  TwbXMLNodeHandlerPtr CreateInlineStringHandler();

private:
  TwbXLSXWorksheetReader& FOwner;
  TwbRow* FRow = nullptr;
  TwbCell* FCell = nullptr;
  TwbXLSXCellValueType FValueType = cvtNone;
  // The t of the cell, which decides the value kept with a formula.
  TwbXLSXCellValueType FStoredType = cvtNone;
  TwbVariant FStoredValue;
  // The formula entry of this cell, or -1.
  std::ptrdiff_t FFormulaEntry = -1;
  TwbXMLHandlerRef<TwbXLSXWorksheetCellValueHandler> FValueHandler;
  TwbXMLHandlerRef<TwbXLSXWorksheetCellFormulaHandler> FFormulaHandler;
};

} // namespace wv
