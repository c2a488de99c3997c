#include "wbXLSXWorksheetCellHandler.h"

#include "wbDateTimeRange.h"
#include "wbWorkbook.h"
#include "wbXLSXFormattedText.h"
#include "wbXLSXISODateTime.h"
#include "wbXLSXReader.h"
#include "wbXLSXText.h"
#include "wbXLSXWorksheetReader.h"
#include "wbXMLReaderUtils.h"

#include <array>

namespace wv {

namespace {

constexpr std::array<std::string_view, 9> CellValueTypeTexts = {"?", "",    "b",         "e", "n",
                                                                "s", "str", "inlineStr", "d"};

// The error code whose text equals the text in any letter case; the empty text is ecNone.
std::optional<TwbFormulaErrorCode> ErrorCodeOf(std::string_view text) noexcept {
  for (int code = ecNone; code <= ecNA; ++code)
    if (SameAsciiTextIgnoringCase(ErrorCodeText(code), text))
      return static_cast<TwbFormulaErrorCode>(code);
  return std::nullopt;
}

// The number of a date cell's ISO text in the workbook's date system, counted as cell
// texts count serials (day 1 is 31 December 1899), so the cell reads the date its text
// names. A time alone is a time of day in either system; a text that is no ISO date or
// time, or a day before the first one the system numbers, stays text.
TwbVariant DateValue(std::string_view text, TwbWorkbook& book) {
  const std::optional<TDateTime> moment = ParseISODateTime(text);
  if (!moment)
    return std::string(text);
  if (text.size() > 2 && text[2] == ':')
    return *moment;
  const TDateTime serial =
      book.OptionsView().DateTimeSystem == dts1904 ? *moment - Serial1904 : *moment;
  if (serial < 0)
    return std::string(text);
  return serial;
}

} // namespace

std::string IndexMessage(const char* what, std::int64_t index) {
  return "The \"" + std::to_string(index) + "\" " + what + " index is invalid";
}

TwbXLSXCellValueType CellValueTypeOf(std::string_view t) noexcept {
  if (t.empty())
    return cvtNumberOrText;
  for (std::size_t i = 0; i < CellValueTypeTexts.size(); ++i)
    if (SameAsciiTextIgnoringCase(CellValueTypeTexts[i], t))
      return static_cast<TwbXLSXCellValueType>(i);
  return cvtNone;
}

TwbXLSXWorksheetCellHandler::TwbXLSXWorksheetCellHandler(TwbXLSXWorksheetReader& owner)
    : FOwner(owner), FValueHandler(MakeNodeHandler<TwbXLSXWorksheetCellValueHandler>(*this)),
      FFormulaHandler(MakeNodeHandler<TwbXLSXWorksheetCellFormulaHandler>(*this)) {}

void TwbXLSXWorksheetCellHandler::OnAttributes(TwbXmlReader& reader) {
  TwbXLSXCellAttributes attributes;
  attributes.HasReference = reader.TryGetAttribute("r", attributes.Reference);
  attributes.Style = reader.GetAttribute("s");
  attributes.Type = reader.GetAttribute("t");
  Open(attributes);
}

bool TwbXLSXWorksheetCellHandler::Open(const TwbXLSXCellAttributes& attributes) {
  FCell = nullptr;
  // A cell refused for its reference ends without a formula of its own.
  FFormulaEntry = -1;
  std::int32_t column = FRow->CellCount();
  if (attributes.HasReference) {
    const auto parsed = ParseCellReference(attributes.Reference);
    if (!parsed) {
      FOwner.Owner().DoError("The \"" + std::string(attributes.Reference) +
                             "\" column index is invalid");
      return false;
    }
    column = parsed->Column;
  }
  if (column > MaxColumnIndex) {
    FOwner.Owner().DoError(IndexMessage("column", column));
    return false;
  }
  FCell = FRow->CreateCell(column);
  FStoredValue = std::monostate();
  const std::int32_t style = DecodeInteger(attributes.Style, -1);
  if (style >= 0)
    if (TwbCellStyleHandle* handle = FOwner.StyleAt(style))
      FCell->SetStyleHandle(handle);
  FValueType = CellValueTypeOf(attributes.Type);
  FStoredType = FValueType;
  return true;
}

TwbXMLNodeHandlerPtr TwbXLSXWorksheetCellHandler::CreateHandler(TwbXmlReader& reader) {
  if (FCell == nullptr)
    return nullptr;
  const std::string_view name = reader.LocalName();
  if (name == "v")
    return FValueHandler;
  if (name == "f")
    return FFormulaHandler;
  if (name == "is")
    return CreateInlineStringHandler();
  return nullptr;
}

void TwbXLSXWorksheetCellHandler::OnEnd() {
  if (FFormulaEntry >= 0)
    FOwner.Owner().Formulas()[static_cast<std::size_t>(FFormulaEntry)].StoredValue =
        std::move(FStoredValue);
  FCell = nullptr;
}

TwbXMLNodeHandlerPtr TwbXLSXWorksheetCellHandler::CreateInlineStringHandler() {
  return MakeNodeHandler<TwbXLSXFormattedTextHandler>(FOwner.Owner(),
                                                      [this](TwbSharedStringRef text) {
                                                        FValueType = cvtInlineString;
                                                        FCell->SetAsSharedString(text.Get());
                                                      });
}

namespace {

// The value a `v` text stands for under the cell's type; nothing where the text says nothing
// of that type (a number that does not parse, an unknown type).
TwbVariant DecodeCellValue(TwbXLSXCellValueType type, std::string_view text, TwbWorkbook& book) {
  switch (type) {
  case cvtNumberOrText:
    if (auto number = ParseInvariantNumber(text))
      return *number;
    return std::string(text);
  case cvtNumber:
    if (auto number = ParseInvariantNumber(text))
      return *number;
    return {};
  case cvtBoolean:
    return DecodeBoolean(text);
  case cvtError:
    if (auto code = ErrorCodeOf(text))
      return *code;
    return std::string(text);
  case cvtText:
    return std::string(text);
  case cvtDate:
    return DateValue(text, book);
  default:
    return {};
  }
}

void SetCellValue(TwbCell& cell, const TwbVariant& value) {
  if (const double* number = std::get_if<double>(&value))
    cell.SetAsFloat(*number);
  else if (const std::string* text = std::get_if<std::string>(&value))
    cell.SetAsString(*text);
  else if (const bool* flag = std::get_if<bool>(&value))
    cell.SetAsBoolean(*flag);
  else if (const auto* code = std::get_if<TwbFormulaErrorCode>(&value))
    cell.SetAsError(*code);
}

} // namespace

// The text is decoded once: the cell takes the value, and the value is also kept as the
// stored result of a formula, whose f element may come before or after it.
void TwbXLSXWorksheetCellHandler::ApplyValue(std::string_view text) {
  if (FValueType == cvtSharedString) {
    const std::int64_t index = ParseWholeNumber(text).value_or(-1);
    auto& strings = FOwner.Owner().SharedStrings();
    if (index >= 0 && static_cast<std::size_t>(index) < strings.size())
      FCell->SetAsSharedString(strings[static_cast<std::size_t>(index)].Get());
    else
      FOwner.Owner().DoMessage(ssmtWarning, IndexMessage("shared string", index));
    return;
  }
  FStoredValue = DecodeCellValue(FStoredType, text, FOwner.Owner().Workbook());
  if (FValueType == FStoredType)
    SetCellValue(*FCell, FStoredValue);
}

void TwbXLSXWorksheetCellHandler::ApplyFormula(std::string expression, bool isArray,
                                               std::int32_t sharedIndex,
                                               std::string_view reference) {
  FValueType = cvtFormula;
  TwbXLSXReader& reader = FOwner.Owner();
  if (expression.empty() && sharedIndex < 0)
    return;
  if (!expression.empty()) {
    if (expression.front() != '=')
      expression.insert(0, 1, '=');
    if (sharedIndex >= 0)
      reader.SetSharedFormulaMaster(FOwner.View(), sharedIndex, *FCell);
  }
  TwbXLSXFormulaEntry entry;
  entry.Cell = FCell;
  entry.Expression = std::move(expression);
  entry.SharedIndex = sharedIndex;
  if (isArray)
    entry.ArrayArea = ParseCellArea(reference);
  entry.StoredValue = FStoredValue;
  FFormulaEntry = static_cast<std::ptrdiff_t>(reader.Formulas().size());
  reader.Formulas().push_back(std::move(entry));
}

} // namespace wv
