#pragma once
// A worksheet part: rows, cells and their values, formulas (kept for the end of the load),
// column formats, and the sheet view that can make the sheet the active one. Everything
// else a worksheet carries (merged areas, print and protection settings, hyperlinks,
// drawings, conditional formats) is skipped: the workbook keeps none of it.

#include "wbXLSXDocumentReader.h"

namespace wv {

class TwbWorksheet;

class TwbXLSXWorksheetReader final : public TwbXLSXCustomDocumentReader {
public:
  // Cells read while the reader lives take no row or column style.
  TwbXLSXWorksheetReader(TwbXLSXReader& owner, std::string fileName, TwbWorksheet& view);
  ~TwbXLSXWorksheetReader() override;

  TwbWorksheet& View() const noexcept { return FView; }
  // The style at a cellXfs index; an index outside Styles is reported as an error.
  TwbCellStyleHandle* StyleAt(std::int32_t index) const;

protected:
  void RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) override;
  void DescribePart(TwbLoadWarning& warning) const override;

private:
  void ReadColumn(TwbXmlReader& reader);
  void ReadSheetView(TwbXmlReader& reader);

  TwbWorksheet& FView;
  TwbXMLNodeHandlerPtr FRowsHandler;
};

} // namespace wv
