#include "wbXLSXReader.h"

#include "AsciiCase.h"
#include "wbWorkbook.h"
#include "wbXLSXDocumentReader.h"
#include "wbXLSXTags.h"
#include "wbXLSXWorkbookReader.h"

#include <algorithm>

namespace wv {

namespace {

// A relationship part: each Relationship child adds or updates an item, its target resolved
// against the owner's folder.
class TwbXLSXRelationshipsReader final : public TwbXLSXCustomDocumentReader {
public:
  TwbXLSXRelationshipsReader(TwbXLSXReader& owner, std::string fileName,
                             TwbXLSXRelationships& target, std::string rootPath)
      : TwbXLSXCustomDocumentReader(owner, std::move(fileName), false), FTarget(target),
        FRootPath(std::move(rootPath)) {}

protected:
  void RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) override {
    AddAttributesHandler(handlers, "Relationship", [this](TwbXmlReader& reader) {
      std::string type = TransitionalRelationshipType(reader.GetAttribute("Type"));
      const std::string_view mode = reader.GetAttribute("TargetMode");
      std::string target =
          ResolveRelationshipTarget(FRootPath, reader.GetAttribute("Target"), type, mode);
      FTarget.AddOrUpdate(std::string(reader.GetAttribute("Id")), std::move(target),
                          std::move(type), std::string(mode));
    });
  }

private:
  TwbXLSXRelationships& FTarget;
  std::string FRootPath;
};

class TwbXLSXContentTypeIndexReader final : public TwbXLSXCustomDocumentReader {
public:
  TwbXLSXContentTypeIndexReader(TwbXLSXReader& owner,
                                std::unordered_map<std::string, std::string>& index)
      : TwbXLSXCustomDocumentReader(owner, std::string(XLSXContentTypesPart), false),
        FIndex(index) {}

protected:
  void RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) override {
    AddAttributesHandler(handlers, "Override", [this](TwbXmlReader& reader) {
      FIndex.insert_or_assign(std::string(reader.GetAttribute("PartName")),
                              std::string(reader.GetAttribute("ContentType")));
    });
  }

private:
  std::unordered_map<std::string, std::string>& FIndex;
};

bool IsWorkbookContentType(std::string contentType) {
  if (contentType.empty())
    return true;
  contentType = LowerAscii(std::move(contentType));
  return std::any_of(
      std::begin(XLSXWorkbookContentTypes), std::end(XLSXWorkbookContentTypes),
      [&](std::string_view type) { return contentType.find(type) != std::string::npos; });
}

} // namespace

TwbXLSXReader::TwbXLSXReader(TwbWorkbook& workbook, TwbMemoryStream& stream)
    : FWorkbook(workbook), FPackage(stream) {}

TwbXLSXReader::TwbXLSXReader(TwbWorkbook& workbook, std::unique_ptr<TwbMemoryStream> stream)
    : FWorkbook(workbook), FOwnedStream(std::move(stream)), FPackage(*FOwnedStream) {}

TwbXLSXReader::~TwbXLSXReader() = default;

void TwbXLSXReader::DoMessage(TwbMessageType type, const std::string& message) const {
  if ((FIgnoreMessages & MessageTypeSet(type)) == 0)
    throw EwbReaderError(message);
}

void TwbXLSXReader::DoProgress(int percent) {
  percent = std::min(percent, 100);
  if (FOnProgress && percent > FProgress)
    FOnProgress(FProgress = percent);
}

std::unique_ptr<TwbByteSource> TwbXLSXReader::OpenFile(const std::string& fileName) {
  return FPackage.OpenFile(fileName, [this](const std::string& message) { DoError(message); });
}

std::unique_ptr<TwbXLSXRelationships>
TwbXLSXReader::GetFileRelationships(const std::string& ownerFileName) {
  auto rels = std::make_unique<TwbXLSXRelationships>();
  const std::string partName = RelationshipsPartName(ownerFileName);
  if (FPackage.FileExists(partName))
    RunDocumentReader<TwbXLSXRelationshipsReader>(*this, partName, *rels,
                                                  std::string(PartFolder(ownerFileName)));
  return rels;
}

std::string TwbXLSXReader::GetContentType(const std::string& fileName) {
  if (!FContentTypeIndex) {
    FContentTypeIndex.emplace();
    RunDocumentReader<TwbXLSXContentTypeIndexReader>(*this, *FContentTypeIndex);
  }
  const auto found = FContentTypeIndex->find(fileName);
  return found == FContentTypeIndex->end() ? std::string() : found->second;
}

bool TwbXLSXReader::FindWorkbookFileName(const TwbXLSXRelationships& rels, std::string& fileName) {
  const TwbXLSXRelationship* document = rels.FindByType(XLSXRelTypeOfficeDocument);
  if (document == nullptr || !IsWorkbookContentType(GetContentType("/" + document->Target)))
    return false;
  fileName = document->Target;
  return true;
}

bool TwbXLSXReader::NamesWorkbookPart() {
  // Puts the reader back as it was, whatever the check ends with.
  struct TRestore {
    TwbXLSXReader& Reader;
    TwbMessageTypes Ignored;
    ~TRestore() {
      Reader.FIgnoreMessages = Ignored;
      Reader.FContentTypeIndex.reset();
    }
  } const restore{*this, FIgnoreMessages};
  FIgnoreMessages = AllMessageTypes;
  std::string fileName;
  return FindWorkbookFileName(*GetFileRelationships({}), fileName);
}

void TwbXLSXReader::ReadData() {
  const std::unique_ptr<TwbXLSXRelationships> rels = GetFileRelationships({});
  std::string workbookFileName;
  if (!FindWorkbookFileName(*rels, workbookFileName)) {
    DoError("Unsupported document type");
    return;
  }
  RunDocumentReader<TwbXLSXWorkbookReader>(*this, workbookFileName);
  try {
    ResolveFormulas();
  } catch (const EwbReaderError&) {
    throw;
  } catch (const std::exception& error) {
    DoError(error.what());
  }
  if (const TwbXLSXRelationship* properties = rels->FindByType(XLSXRelTypeCoreProperties))
    RunDocumentReader<TwbXLSXPresenceReader>(*this, properties->Target);
}

void TwbXLSXReader::PartProgress(std::int64_t partSize, int percent) {
  if (FPackageSize < 0)
    FPackageSize = FPackage.ClaimedSize();
  const std::int64_t read = FBytesRead + partSize * percent / 100;
  DoProgress(FPackageSize == 0 ? 100 : static_cast<int>(read * 100 / FPackageSize));
}

void TwbXLSXReader::PartRead(std::int64_t partSize) {
  FBytesRead += partSize;
  if (HasOnProgress())
    PartProgress(0, 0);
}

void TwbXLSXReader::SetSharedFormulaMaster(const TwbWorksheet& sheet, std::int32_t sharedIndex,
                                           TwbCell& cell) {
  FSharedFormulaMasters.insert_or_assign({&sheet, sharedIndex}, &cell);
}

} // namespace wv
