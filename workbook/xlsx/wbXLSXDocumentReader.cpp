#include "wbXLSXDocumentReader.h"

#include "wbWorkbook.h"
#include "wbXLSXTags.h"

namespace wv {

namespace {

class TwbXLSXAttributesHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXAttributesHandler(TwbXLSXReaderProc onAttributes)
      : FOnAttributes(std::move(onAttributes)) {}
  void OnAttributes(TwbXmlReader& reader) override { FOnAttributes(reader); }

private:
  TwbXLSXReaderProc FOnAttributes;
};

} // namespace

TwbXLSXCustomDocumentReader::TwbXLSXCustomDocumentReader(TwbXLSXReader& owner, std::string fileName,
                                                         bool readRelationships)
    : FOwner(owner), FFileName(std::move(fileName)),
      FRels(readRelationships ? owner.GetFileRelationships(FFileName)
                              : std::make_unique<TwbXLSXRelationships>()),
      FSource(owner.OpenFile(FFileName)) {}

TwbXLSXCustomDocumentReader::~TwbXLSXCustomDocumentReader() = default;

void TwbXLSXCustomDocumentReader::Execute() {
  BeforeRead();
  TwbXMLDocumentHandler document(std::move(FSource));
  document.SetSkipRootNode(true);
  document.SetOnRootAttributes([this](TwbXmlReader& reader) { OnRootAttributes(reader); });
  RegisterHandlers(document.Handlers());
  const std::int64_t partSize = FOwner.PartSize(FFileName);
  if (FOwner.HasOnProgress())
    document.SetOnProgress([this, partSize, told = -1](int percent) mutable {
      if (percent != told)
        FOwner.PartProgress(partSize, told = percent);
    });
  document.Run();
  FOwner.PartRead(partSize);
  if (const std::optional<TwbXMLPartBreak>& ended = document.Break()) {
    TwbLoadWarning warning{FFileName, ended->Message, ended->LineNumber, ended->LinePosition};
    DescribePart(warning);
    FOwner.Workbook().AddLoadWarning(std::move(warning));
  }
  AfterRead();
}

void TwbXLSXPresenceReader::DescribePart(TwbLoadWarning& warning) const {
  warning.ContentKept = false;
}

TwbXMLNodeHandlerPtr MakeAttributesHandler(TwbXLSXReaderProc onAttributes) {
  return MakeNodeHandler<TwbXLSXAttributesHandler>(std::move(onAttributes));
}

TwbXMLNodeHandlerPtr MakeCollectionHandler(std::string_view childName, TwbXLSXReaderProc onChild) {
  TwbXMLNodeHandlerPtr collection = MakeNodeHandler<TwbXMLNodeHandler>();
  AddAttributesHandler(collection->Handlers(), childName, std::move(onChild));
  return collection;
}

void AddAttributesHandler(TwbXMLPrefixNodeHandlers& handlers, std::string_view name,
                          TwbXLSXReaderProc onAttributes) {
  handlers.Add(name, [onAttributes = std::move(onAttributes)](TwbXmlReader&) {
    return MakeAttributesHandler(onAttributes);
  });
}

void AddCollectionHandler(TwbXMLPrefixNodeHandlers& handlers, std::string_view name,
                          std::string_view childName, TwbXLSXReaderProc onChild) {
  handlers.Add(name, [child = std::string(childName), onChild = std::move(onChild)](TwbXmlReader&) {
    return MakeCollectionHandler(child, onChild);
  });
}

std::string_view RelationshipIdAttribute(const TwbXmlReader& reader) noexcept {
  std::string_view value;
  for (const std::string_view space :
       {XLSXRelationshipsNamespace, XLSXStrictRelationshipsNamespace})
    if (reader.TryGetAttribute({}, "id", space, value))
      return value;
  return reader.GetAttribute("r:id");
}

} // namespace wv
