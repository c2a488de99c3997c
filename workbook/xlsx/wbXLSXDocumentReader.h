#pragma once
// One XML part of the package read by the element handlers a sub-class registers for the
// children of its root element (whose own name is never checked). The part and its own
// relationships are opened when the reader is made, so a missing part is reported there.

#include "wbXLSXReader.h"
#include "wbXMLDocumentHandler.h"
#include "wbXMLNodeHandler.h"

#include <functional>
#include <memory>
#include <string>

namespace wv {

struct TwbLoadWarning;

class TwbXLSXCustomDocumentReader {
public:
  TwbXLSXCustomDocumentReader(TwbXLSXReader& owner, std::string fileName,
                              bool readRelationships = true);
  TwbXLSXCustomDocumentReader(const TwbXLSXCustomDocumentReader&) = delete;
  TwbXLSXCustomDocumentReader& operator=(const TwbXLSXCustomDocumentReader&) = delete;
  virtual ~TwbXLSXCustomDocumentReader();

  // Reads the part; one whose XML breaks is kept as far as it was read and recorded among
  // the workbook's load warnings.
  void Execute();

  TwbXLSXReader& Owner() const noexcept { return FOwner; }
  const std::string& FileName() const noexcept { return FFileName; }
  const TwbXLSXRelationships& Rels() const noexcept { return *FRels; }

protected:
  // Runs before the part is read: parts this one depends on are read here.
  virtual void BeforeRead() {}
  // Reads the root element's start tag (its name unchecked).
  virtual void OnRootAttributes(TwbXmlReader&) {}
  // Registers the handlers of the root element's children.
  virtual void RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) = 0;
  // Runs once the part has been read to its end (or to where its XML breaks).
  virtual void AfterRead() {}
  // Fills in what a warning about this part says besides its name and the break.
  virtual void DescribePart(TwbLoadWarning&) const {}

private:
  TwbXLSXReader& FOwner;
  std::string FFileName;
  std::unique_ptr<TwbXLSXRelationships> FRels;
  std::unique_ptr<TwbByteSource> FSource; // nullptr for a missing part
};

// A part read only to check that it is there: theme, external links and document
// properties carry nothing that the workbook keeps.
class TwbXLSXPresenceReader final : public TwbXLSXCustomDocumentReader {
public:
  TwbXLSXPresenceReader(TwbXLSXReader& owner, std::string fileName)
      : TwbXLSXCustomDocumentReader(owner, std::move(fileName), false) {}

protected:
  void RegisterHandlers(TwbXMLPrefixNodeHandlers&) override {}
  void DescribePart(TwbLoadWarning& warning) const override;
};

// Runs a document reader as one step: made, executed and freed.
template <class TReader, class... TArgs> void RunDocumentReader(TArgs&&... args) {
  TReader reader(std::forward<TArgs>(args)...);
  reader.Execute();
}

using TwbXLSXReaderProc = std::function<void(TwbXmlReader& reader)>;

// An element read from its start tag alone; its children are skipped.
TwbXMLNodeHandlerPtr MakeAttributesHandler(TwbXLSXReaderProc onAttributes);
// An element whose children named `childName` are each read from their start tag.
TwbXMLNodeHandlerPtr MakeCollectionHandler(std::string_view childName, TwbXLSXReaderProc onChild);
// Registers `name` to be read by its start tag.
void AddAttributesHandler(TwbXMLPrefixNodeHandlers& handlers, std::string_view name,
                          TwbXLSXReaderProc onAttributes);
// Registers `name` as a collection of `childName` elements read by their start tags.
void AddCollectionHandler(TwbXMLPrefixNodeHandlers& handlers, std::string_view name,
                          std::string_view childName, TwbXLSXReaderProc onChild);

// The relationship id of an element: its "id" attribute in the relationships namespace of
// either conformance, whatever the prefix bound to it, else one written as "r:id".
std::string_view RelationshipIdAttribute(const TwbXmlReader& reader) noexcept;

} // namespace wv
