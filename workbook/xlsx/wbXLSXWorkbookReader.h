#pragma once
// The workbook part: theme, styles and shared strings first, then the sheet list, each
// worksheet read as its sheet element is met, the date system and the active sheet.

#include "wbXLSXDocumentReader.h"

#include <map>
#include <string>

namespace wv {

class TwbSheet;

struct TwbXLSXWorkbookView {
  int ActiveSheetIndex = -1;
  bool ShowHorizontalScrollBar = true;
  bool ShowVerticalScrollBar = true;
  bool ShowTabs = true;
};

class TwbXLSXWorkbookReader final : public TwbXLSXCustomDocumentReader {
public:
  // Resets the workbook's settings before anything is read.
  TwbXLSXWorkbookReader(TwbXLSXReader& owner, std::string fileName);

protected:
  // Theme, styles and shared strings come before the workbook part's own elements: the
  // sheets read at their sheet elements index them.
  void BeforeRead() override;
  void RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) override;
  void AfterRead() override { ApplyView(); }

private:
  void ReadSheet(TwbXmlReader& reader);
  void ReadDefinedName(TwbXmlReader& reader);
  void ReadExternalReference(TwbXmlReader& reader);
  void ReadWorkbookView(TwbXmlReader& reader);
  void ApplyView();

  TwbXLSXWorkbookView FView;
  // Sheet index as decimal text: the key localSheetId refers to.
  std::map<std::string, TwbSheet*, std::less<>> FLocalSheetIdMap;
};

} // namespace wv
