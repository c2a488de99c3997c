#pragma once
// The workbook's shared texts: every cell holding a text refers to one interned entry, so
// texts repeated on every row are stored once. An entry and its text lie together in the
// table's arena: a large table costs no allocation per distinct text.

#include "wbHashTable.h"
#include "wbSharedString.h"
#include "wbSharedStringArena.h"

#include <string_view>

namespace wv {

class TwbSharedStringTable : public TwbHashTable {
public:
  // The entry holding exactly this text (letter case included): an existing one or a new
  // one.
  TwbSharedStringRef Add(std::string_view text);
  // The entry of this text with these runs; a text without runs is a plain entry, and a
  // formatted entry is never the plain one of the same text.
  TwbSharedStringRef Add(std::string_view text, TwbFormattedStringRuns runs);

private:
  // The entry of `text` that `equal` accepts, else a new entry of class T made from `args`.
  template <class T, class TEqual, class... TArgs>
  TwbSharedStringRef FindOrAdd(std::string_view text, TEqual&& equal, TArgs&&... args);

  TwbSharedStringArena FArena;
};

} // namespace wv
