/*
 * Reads one worksheet part into its sheet view. sheetData goes to the rows handler. Each col
 * element sets the style, width and visibility of a range of columns, or sets the workbook's
 * default cell style. Each sheetView element sets formula display and can make the sheet active.
 * The workbook carries sssReadingCells from the constructor to the destructor.
 */
#include "wbXLSXWorksheetReader.h"

#include "wbWorkbook.h"
#include "wbXLSXColumnWidth.h"
#include "wbXLSXText.h"
#include "wbXLSXWorksheetRowsHandler.h"

#include <algorithm>

namespace wv {

namespace {

// Column numbers of a col element count from 1; larger ones are taken as this.
constexpr std::int32_t MaxColumnNumber = 65536;
// Column numbers count from 1, so this is the number of the last column a row can have; a max of
// this value reaches the end of the row.
constexpr std::int32_t WholeRowColumnNumber = MaxColumnIndex + 1;

} // namespace

TwbXLSXWorksheetReader::TwbXLSXWorksheetReader(TwbXLSXReader& owner, std::string fileName,
                                               TwbWorksheet& view)
    : TwbXLSXCustomDocumentReader(owner, std::move(fileName)), FView(view),
      FRowsHandler(MakeNodeHandler<TwbXLSXWorksheetRowsHandler>(*this, owner.ScanRows())) {
  TwbWorkbook& book = owner.Workbook();
  // The flag is OR'ed in here and masked out in the destructor, so the other state bits are kept.
  book.SetState(book.State() | sssReadingCells);
}

TwbXLSXWorksheetReader::~TwbXLSXWorksheetReader() {
  TwbWorkbook& book = Owner().Workbook();
  book.SetState(book.State() & ~sssReadingCells);
}

TwbCellStyleHandle* TwbXLSXWorksheetReader::StyleAt(std::int32_t index) const {
  const auto& styles = Owner().Styles();
  if (index >= 0 && static_cast<std::size_t>(index) < styles.size())
    return styles[static_cast<std::size_t>(index)].Get();
  // The error is reported and nullptr returned, so the caller goes on without a style.
  Owner().DoError("The \"" + std::to_string(index) + "\" style index is invalid");
  return nullptr;
}

void TwbXLSXWorksheetReader::RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) {
  handlers.Add("sheetData", [this](TwbXmlReader&) { return FRowsHandler; });
  AddCollectionHandler(handlers, "cols", "col",
                       [this](TwbXmlReader& reader) { ReadColumn(reader); });
  AddCollectionHandler(handlers, "sheetViews", "sheetView",
                       [this](TwbXmlReader& reader) { ReadSheetView(reader); });
}

void TwbXLSXWorksheetReader::DescribePart(TwbLoadWarning& warning) const {
  warning.SheetIndex = FView.Index();
}

void TwbXLSXWorksheetReader::ReadColumn(TwbXmlReader& reader) {
  // A missing min or max reads as 0. Capping both keeps the loop below bounded, whatever max says.
  const std::int32_t first = std::min(reader.GetAttributeAsInteger("min", 0), MaxColumnNumber);
  const std::int32_t last = std::min(reader.GetAttributeAsInteger("max", 0), MaxColumnNumber);
  std::string_view widthText;
  const bool hasWidth = reader.TryGetAttribute("width", widthText);
  // A missing width gives 0 here, but the size is only set when hasWidth is true.
  const std::int32_t width = ColumnWidthToPixels(ParseInvariantNumber(widthText).value_or(0));
  std::string_view styleText;
  const bool hasStyle = reader.TryGetAttribute("style", styleText);
  const std::int32_t style = ParseWholeNumber(styleText).value_or(0);
  TwbColumns& columns = FView.Columns();

  // A range over the whole row gives every cell without a style of its own this format.
  if (last == WholeRowColumnNumber && (first == 1 || first == columns.Count() + 1)) {
    const auto& styles = Owner().Styles();
    // An index outside Styles is dropped here without the error StyleAt would report.
    if (hasStyle && style >= 0 && static_cast<std::size_t>(style) < styles.size())
      Owner().Workbook().DefaultCellStyle().SetHandle(*styles[static_cast<std::size_t>(style)]);
    return;
  }
  // A bad index gives nullptr, and the columns still take their width and visibility.
  TwbCellStyleHandle* handle = hasStyle ? StyleAt(style) : nullptr;
  const bool hidden = reader.GetAttributeAsBoolean("hidden", false);
  // min 3 and max 5 create items 2, 3 and 4. A missing min starts at 1, and a missing max (0)
  // creates nothing.
  for (std::int32_t number = std::max(first, 1); number <= last; ++number) {
    TwbColumn* column = columns.CreateItem(number - 1);
    if (handle != nullptr)
      column->Style().SetHandle(handle);
    if (hasWidth)
      column->SetSize(width);
    if (hidden)
      column->SetVisible(false);
  }
}

void TwbXLSXWorksheetReader::ReadSheetView(TwbXmlReader& reader) {
  FView.Options().ShowFormulas = reader.GetAttributeAsDefaultBoolean("showFormulas");
  // A false or missing tabSelected leaves the sheet's active state as it was.
  if (reader.GetAttributeAsBoolean("tabSelected", false))
    FView.SetActive(true);
}

} // namespace wv
