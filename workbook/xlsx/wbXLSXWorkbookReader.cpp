#include "wbXLSXWorkbookReader.h"

#include "wbWorkbook.h"
#include "wbXLSXSharedStringReader.h"
#include "wbXLSXStyleReader.h"
#include "wbXLSXTags.h"
#include "wbXLSXText.h"
#include "wbXLSXWorksheetReader.h"

namespace wv {

TwbXLSXWorkbookReader::TwbXLSXWorkbookReader(TwbXLSXReader& owner, std::string fileName)
    : TwbXLSXCustomDocumentReader(owner, std::move(fileName)) {
  owner.Workbook().OptionsView().DateTimeSystem = dts1900;
}

void TwbXLSXWorkbookReader::BeforeRead() {
  if (const TwbXLSXRelationship* theme = Rels().FindByType(XLSXRelTypeTheme))
    RunDocumentReader<TwbXLSXPresenceReader>(Owner(), theme->Target);
  if (const TwbXLSXRelationship* styles = Rels().FindByType(XLSXRelTypeStyles))
    RunDocumentReader<TwbXLSXStyleReader>(Owner(), styles->Target);
  if (const TwbXLSXRelationship* strings = Rels().FindByType(XLSXRelTypeSharedStrings))
    RunDocumentReader<TwbXLSXSharedStringReader>(Owner(), strings->Target);
}

void TwbXLSXWorkbookReader::RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) {
  AddCollectionHandler(handlers, "sheets", "sheet",
                       [this](TwbXmlReader& reader) { ReadSheet(reader); });
  AddCollectionHandler(handlers, "bookViews", "workbookView",
                       [this](TwbXmlReader& reader) { ReadWorkbookView(reader); });
  AddCollectionHandler(handlers, "externalReferences", "externalReference",
                       [this](TwbXmlReader& reader) { ReadExternalReference(reader); });
  AddAttributesHandler(handlers, "workbookPr", [this](TwbXmlReader& reader) {
    Owner().Workbook().OptionsView().DateTimeSystem =
        reader.GetAttributeAsBoolean("date1904", false) ? dts1904 : dts1900;
  });
  handlers.Add("definedNames", [this](TwbXmlReader&) {
    TwbXMLNodeHandlerPtr names = MakeNodeHandler<TwbXMLNodeHandler>();
    AddAttributesHandler(names->Handlers(), "definedName",
                         [this](TwbXmlReader& reader) { ReadDefinedName(reader); });
    return names;
  });
}

void TwbXLSXWorkbookReader::ReadSheet(TwbXmlReader& reader) {
  const std::string_view id = RelationshipIdAttribute(reader);
  const TwbXLSXRelationship* relationship = Rels().Find(id);
  if (relationship == nullptr) {
    Owner().DoError("The \"" + std::string(id) + "\" relationship ID is invalid");
    return;
  }
  if (relationship->TargetType != XLSXRelTypeWorksheet)
    return;
  TwbWorkbook& book = Owner().Workbook();
  auto* sheet = static_cast<TwbWorksheet*>(book.AddSheet(std::string(reader.GetAttribute("name"))));
  if (SameAsciiTextIgnoringCase(reader.GetAttribute("state"), "hidden")) {
    sheet->SetVisible(false);
    // The active sheet never stays on a hidden one.
    if (sheet->Active())
      book.SetActiveSheetIndex(book.ActiveSheetIndex());
  }
  if (!FLocalSheetIdMap.try_emplace(std::to_string(sheet->Index()), sheet).second)
    throw EListError("Duplicates not allowed");
  RunDocumentReader<TwbXLSXWorksheetReader>(Owner(), relationship->Target, *sheet);
}

void TwbXLSXWorkbookReader::ReadWorkbookView(TwbXmlReader& reader) {
  FView.ActiveSheetIndex = reader.GetAttributeAsInteger("activeTab", -1);
  FView.ShowHorizontalScrollBar = reader.GetAttributeAsBoolean("showHorizontalScroll", true);
  FView.ShowVerticalScrollBar = reader.GetAttributeAsBoolean("showVerticalScroll", true);
  FView.ShowTabs = reader.GetAttributeAsBoolean("showSheetTabs", true);
}

// The names themselves are not kept: nothing this program reads refers to them. An unknown
// sheet is still reported, as it would make the name workbook-wide.
void TwbXLSXWorkbookReader::ReadDefinedName(TwbXmlReader& reader) {
  std::string_view localSheetId;
  if (reader.TryGetAttribute("localSheetId", localSheetId) &&
      FLocalSheetIdMap.find(localSheetId) == FLocalSheetIdMap.end())
    Owner().DoMessage(ssmtWarning,
                      "Sheet with ID=\"" + std::string(localSheetId) + "\" cannot be found");
}

void TwbXLSXWorkbookReader::ReadExternalReference(TwbXmlReader& reader) {
  const std::string_view id = RelationshipIdAttribute(reader);
  if (const TwbXLSXRelationship* relationship = Rels().Find(id))
    RunDocumentReader<TwbXLSXPresenceReader>(Owner(), relationship->Target);
  else
    Owner().DoError("The \"" + std::string(id) + "\" relationship ID is invalid");
}

void TwbXLSXWorkbookReader::ApplyView() {
  if (FView.ActiveSheetIndex >= 0)
    Owner().Workbook().SetActiveSheetIndex(FView.ActiveSheetIndex);
}

} // namespace wv
