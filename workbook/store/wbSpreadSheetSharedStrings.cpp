#include "wbSpreadSheetSharedStrings.h"

#include "wbSpreadSheetCoreStyles.h"

#include <cstring>
#include <limits>
#include <new>

namespace wv {

std::uint32_t TwbSpreadSheetSharedString::HashKey() const {
  return HashLittle(Value(), 0);
}

// Exact equality: texts that differ only in letter case are different texts, and a cell
// must read back the text it was given.
bool TwbSpreadSheetSharedString::IsEqual(const TwbHashTableItem& other) const {
  const auto& entry = static_cast<const TwbSpreadSheetSharedString&>(other);
  return IsFormatted() == entry.IsFormatted() && Value() == entry.Value();
}

TwbSpreadSheetFormattedSharedString::~TwbSpreadSheetFormattedSharedString() = default;

bool TwbSpreadSheetFormattedSharedString::IsEqual(const TwbHashTableItem& other) const {
  return TwbSpreadSheetSharedString::IsEqual(other) &&
         FRuns == static_cast<const TwbSpreadSheetFormattedSharedString&>(other).FRuns;
}

// A new entry and its text lie together in the arena; the text follows the entry's fields.
template <class T, class TEqual, class... TArgs>
TwbSharedStringRef TwbSpreadSheetSharedStringTable::FindOrAdd(std::string_view text, TEqual&& equal,
                                                              TArgs&&... args) {
  const std::uint32_t key = HashLittle(text, 0);
  if (TwbHashTableItem* found = Find(key, [text, &equal](const TwbHashTableItem& item) {
        const auto& entry = static_cast<const TwbSpreadSheetSharedString&>(item);
        return entry.Value() == text && equal(entry);
      }))
    return TwbSharedStringRef(static_cast<TwbSpreadSheetSharedString*>(found));
  // The size is kept in 31 bits.
  if (text.size() > (std::numeric_limits<std::uint32_t>::max() >> 1) - sizeof(T))
    throw std::bad_alloc();
  static_assert(alignof(T) <= TwbSharedStringArena::EntryAlignment);
  void* block = FArena.Allocate(sizeof(T) + text.size());
  TwbSharedStringRef entry(::new (block) T(text.size(), std::forward<TArgs>(args)...));
  if (!text.empty())
    std::memcpy(static_cast<char*>(block) + sizeof(T), text.data(), text.size());
  Insert(*entry, key);
  return entry;
}

TwbSharedStringRef TwbSpreadSheetSharedStringTable::Add(std::string_view text) {
  return FindOrAdd<TwbSpreadSheetSharedString>(
      text, [](const TwbSpreadSheetSharedString& entry) { return !entry.IsFormatted(); }, false);
}

TwbSharedStringRef TwbSpreadSheetSharedStringTable::Add(std::string_view text,
                                                        TwbSpreadSheetFormattedStringRuns runs) {
  if (runs.empty())
    return Add(text);
  return FindOrAdd<TwbSpreadSheetFormattedSharedString>(
      text,
      [&runs](const TwbSpreadSheetSharedString& entry) {
        return entry.IsFormatted() &&
               static_cast<const TwbSpreadSheetFormattedSharedString&>(entry).Runs() == runs;
      },
      std::move(runs));
}

} // namespace wv
