#pragma once
// The per-cell work of a worksheet: the rows of sheetData, their cells, and the v, f and is
// children that give a cell its value. One handler of each kind serves the whole part and
// is reset at each element, so reading a cell allocates only what its value needs.

#include "wbVariant.h"
#include "wbXLSXFormattedText.h"
#include "wbXMLNodeHandler.h"

#include <cstdint>
#include <memory>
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

// The attribute texts the rules of a row, a cell and a formula read, as written: absent ones
// are empty, and a flag tells where absence and the empty text differ. The element handlers
// take them from the XML reader, the row scanner from the bytes it reads.
struct TwbXLSXRowAttributes {
  std::string_view Index;        // r
  std::string_view Style;        // s
  std::string_view CustomFormat; // customFormat
  std::string_view Hidden;       // hidden
  std::string_view Height;       // ht
  bool HasHeight = false;
};

struct TwbXLSXCellAttributes {
  std::string_view Reference; // r
  bool HasReference = false;
  std::string_view Style; // s
  std::string_view Type;  // t
};

struct TwbXLSXFormulaAttributes {
  std::string_view Type;        // t
  std::string_view Reference;   // ref
  std::string_view SharedIndex; // si
};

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

  // An f element starts; its text follows, and OnEnd applies it.
  void Open(const TwbXLSXFormulaAttributes& attributes);
  void SetExpression(std::string_view text) { FExpression.assign(text); }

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

class TwbXLSXWorksheetRowHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetRowHandler(TwbXLSXWorksheetReader& owner);
  void OnAttributes(TwbXmlReader& reader) override;
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) override;

  // A row element starts; whether it made a row (its cells are skipped when not).
  bool Open(const TwbXLSXRowAttributes& attributes);
  TwbXLSXWorksheetCellHandler& Cells() noexcept { return *FCellHandler; }

private:
  TwbXLSXWorksheetReader& FOwner;
  TwbRow* FRow = nullptr;
  TwbXMLHandlerRef<TwbXLSXWorksheetCellHandler> FCellHandler;
};

class TwbXLSXRowScanner;

// The rows of sheetData. With a scanner, rows of the common plain shape are read straight
// from the reader's bytes and only the others node by node; both ways end in the same rules.
class TwbXLSXWorksheetRowsHandler final : public TwbXMLNodeHandler {
public:
  TwbXLSXWorksheetRowsHandler(TwbXLSXWorksheetReader& owner, bool scanRows);
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader&) override { return FRowHandler; }
  bool ScanChildren(TwbXmlReader& reader) override;

protected:
  ~TwbXLSXWorksheetRowsHandler() override;

private:
  TwbXMLHandlerRef<TwbXLSXWorksheetRowHandler> FRowHandler;
  std::unique_ptr<TwbXLSXRowScanner> FScanner;
};

} // namespace wv
