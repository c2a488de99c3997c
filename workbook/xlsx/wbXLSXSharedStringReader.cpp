#include "wbXLSXSharedStringReader.h"

#include "wbWorkbook.h"
#include "wbXLSXFormattedText.h"

#include <algorithm>

namespace wv {

namespace {

// The fewest bytes of XML an si element with a text of its own takes ("<si><t>a</t></si>").
constexpr std::int64_t MinEntryBytes = 17;
// Beyond this many entries the tables grow as they are filled.
constexpr std::int64_t MaxReservedEntries = std::int64_t{1} << 20;

} // namespace

void TwbXLSXSharedStringReader::OnRootAttributes(TwbXmlReader& reader) {
  // The count the part claims is the file's word, so it reserves no more than the part's
  // claimed size could hold, and no more than a fixed number.
  const std::int64_t claimed = reader.GetAttributeAsInt64("uniqueCount", 0);
  const std::int64_t entries =
      std::min({claimed, Owner().PartSize(FileName()) / MinEntryBytes + 1, MaxReservedEntries});
  if (entries <= 0)
    return;
  const auto count = static_cast<std::size_t>(entries);
  Owner().SharedStrings().reserve(Owner().SharedStrings().size() + count);
  TwbSharedStringTable& table = Owner().Workbook().StringTable();
  table.Reserve(table.Count() + count);
}

void TwbXLSXSharedStringReader::RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) {
  // One handler reads every si in turn.
  handlers.Add("si",
               [entry = MakeNodeHandler<TwbXLSXFormattedTextHandler>(
                    Owner(), [this](TwbSharedStringRef text) {
                      Owner().SharedStrings().push_back(std::move(text));
                    })](TwbXmlReader&) -> TwbXMLNodeHandlerPtr { return entry; });
}

} // namespace wv
