#pragma once
// The per-cell work of a worksheet: the rows of sheetData, their cells, and the v, f and is
// children that give a cell its value. One handler of each kind serves the whole part and
// is reset at each element, so reading a cell allocates only what its value needs.

#include "wbVariant.h"
#include "wbXLSXFormattedText.h"
#include "wbXMLNodeHandler.h"

#include <cstdint>
#include <string>

namespace wv {

class TwbSpreadSheetCell;
class TwbSpreadSheetTableRow;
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

class TwbXLSXWorksheetCellHandler;

class TwbXLSXWorksheetCellValueHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetCellValueHandler(TwbXLSXWorksheetCellHandler& cell) : FCell(cell) {}
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;
  void OnText(TwbXmlReader& reader) override;
  void OnEnd() override;

private:
  TwbXLSXWorksheetCellHandler& FCell;
  bool FValuePresented = false;
};

class TwbXLSXWorksheetCellFormulaHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetCellFormulaHandler(TwbXLSXWorksheetCellHandler& cell) : FCell(cell) {}
  void OnAttributes(TwbXmlReader& reader) override;
  void OnText(TwbXmlReader& reader) override;
  void OnEnd() override;

private:
  TwbXLSXWorksheetCellHandler& FCell;
  std::string FExpression;
  std::string FReference;
  bool FIsArray = false;
  std::int32_t FSharedIndex = -1;
};

class TwbXLSXWorksheetCellHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetCellHandler(TwbXLSXWorksheetReader& owner);

  void SetRow(TwbSpreadSheetTableRow* row) noexcept { FRow = row; }
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;
  void OnEnd() override;

  // A text of v, applied by the value type.
  void ApplyValue(std::string_view text);
  // An f element ended.
  void ApplyFormula(std::string expression, bool isArray, std::int32_t sharedIndex,
                    std::string_view reference);
  TwbXMLNodeHandlerPtr CreateInlineStringHandler();

private:
  TwbXLSXWorksheetReader& FOwner;
  TwbSpreadSheetTableRow* FRow = nullptr;
  TwbSpreadSheetCell* FCell = nullptr;
  TwbXLSXCellValueType FValueType = cvtNone;
  // The t of the cell, which decides the value kept with a formula.
  TwbXLSXCellValueType FStoredType = cvtNone;
  TwbVariant FStoredValue;
  // The formula entry of this cell, or -1.
  std::ptrdiff_t FFormulaEntry = -1;
  TwbXMLHandlerRef<TwbXLSXWorksheetCellValueHandler> FValueHandler;
  TwbXMLHandlerRef<TwbXLSXWorksheetCellFormulaHandler> FFormulaHandler;
};

class TwbXLSXWorksheetRowHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetRowHandler(TwbXLSXWorksheetReader& owner);
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;

private:
  TwbXLSXWorksheetReader& FOwner;
  TwbSpreadSheetTableRow* FRow = nullptr;
  TwbXMLHandlerRef<TwbXLSXWorksheetCellHandler> FCellHandler;
};

class TwbXLSXWorksheetRowsHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetRowsHandler(TwbXLSXWorksheetReader& owner);
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader&) override { return FRowHandler; }

private:
  TwbXMLHandlerRef<TwbXLSXWorksheetRowHandler> FRowHandler;
};

} // namespace wv
