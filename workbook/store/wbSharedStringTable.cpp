#include "wbSharedStringTable.h"

#include "wbFonts.h"

#include <cstring>
#include <limits>
#include <new>

namespace wv {

// A new entry and its text lie together in the arena; the text follows the entry's fields.
template <class T, class TEqual, class... TArgs>
TwbSharedStringRef TwbSharedStringTable::FindOrAdd(std::string_view text, TEqual&& equal,
                                                   TArgs&&... args) {
  const std::uint32_t key = HashLittle(text, 0);
  if (TwbHashTableItem* found = Find(key, [text, &equal](const TwbHashTableItem& item) {
        const auto& entry = static_cast<const TwbSharedString&>(item);
        return entry.Value() == text && equal(entry);
      }))
    return TwbSharedStringRef(static_cast<TwbSharedString*>(found));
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

TwbSharedStringRef TwbSharedStringTable::Add(std::string_view text) {
  return FindOrAdd<TwbSharedString>(
      text, [](const TwbSharedString& entry) { return !entry.IsFormatted(); }, false);
}

TwbSharedStringRef TwbSharedStringTable::Add(std::string_view text, TwbFormattedStringRuns runs) {
  if (runs.empty())
    return Add(text);
  return FindOrAdd<TwbFormattedSharedString>(
      text,
      [&runs](const TwbSharedString& entry) {
        return entry.IsFormatted() &&
               static_cast<const TwbFormattedSharedString&>(entry).Runs() == runs;
      },
      std::move(runs));
}

} // namespace wv
