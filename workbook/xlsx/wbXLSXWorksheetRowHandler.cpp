/*
 * Turns a row element into a row of the sheet and points the single cell handler at that row. Open
 * takes the attribute texts rather than the XML reader, so OnAttributes and any caller holding
 * texts read elsewhere go through the same rules. A refused row leaves FRow null, and
 * CreateHandler then gives no handler, so its cells are skipped.
 */
#include "wbXLSXWorksheetRowHandler.h"

#include "wbWorkbook.h"
#include "wbXLSXColumnWidth.h"
#include "wbXLSXReader.h"
#include "wbXLSXText.h"
#include "wbXLSXWorksheetReader.h"
#include "wbXMLReader.h"
#include "wbXMLReaderUtils.h"

namespace wv {

TwbXLSXWorksheetRowHandler::TwbXLSXWorksheetRowHandler(TwbXLSXWorksheetReader& owner)
    : FOwner(owner), FCellHandler(MakeNodeHandler<TwbXLSXWorksheetCellHandler>(owner)) {}

void TwbXLSXWorksheetRowHandler::OnAttributes(TwbXmlReader& reader) {
  TwbXLSXRowAttributes attributes;
  attributes.Index = reader.GetAttribute("r");
  attributes.Style = reader.GetAttribute("s");
  attributes.CustomFormat = reader.GetAttribute("customFormat");
  attributes.Hidden = reader.GetAttribute("hidden");
  attributes.HasHeight = reader.TryGetAttribute("ht", attributes.Height);
  Open(attributes);
}

bool TwbXLSXWorksheetRowHandler::Open(const TwbXLSXRowAttributes& attributes) {
  TwbRows& rows = FOwner.View().Rows();
  const std::int64_t r = DecodeInteger(attributes.Index, 0);
  // r="5" gives index 4. A missing r, r="0" or a negative r gives rows.Count(), the row just after
  // the last one.
  const std::int64_t index = r >= 1 ? r - 1 : rows.Count();
  FRow = nullptr;
  // A row past the last one a sheet can have is damage, and would let the row count overflow.
  if (index > MaxRowIndex) {
    FOwner.Owner().DoError(IndexMessage("row", index));
    return false;
  }
  TwbRow* row = rows.CreateItem(static_cast<std::int32_t>(index));
  // A missing ht keeps the row's size; an unreadable ht gives 0 points.
  if (attributes.HasHeight)
    row->SetSize(PointsToPixels(ParseInvariantNumber(attributes.Height).value_or(0)));
  if (DecodeBoolean(attributes.Hidden))
    row->SetVisible(false);
  // The s index counts only when customFormat is true, and a missing s means style 0.
  if (DecodeBoolean(attributes.CustomFormat))
    if (TwbCellStyleHandle* style = FOwner.StyleAt(DecodeInteger(attributes.Style, 0)))
      row->Style().SetHandle(style);
  // The cell handler must know the row before any c child opens, since its Open creates cells in
  // FRow.
  FCellHandler->SetRow(row);
  FRow = row;
  return true;
}

TwbXMLNodeHandlerPtr TwbXLSXWorksheetRowHandler::CreateHandler(TwbXmlReader&) {
  return FRow != nullptr ? FCellHandler : nullptr;
}

} // namespace wv
