#pragma once
// The workbook's shared texts: every cell holding a text refers to one interned entry, so
// texts repeated on every row are stored once. An entry and its text are one block of
// memory: a large table costs one allocation per distinct text.

#include "wbHashTable.h"

#include <string_view>
#include <vector>

namespace wv {

class TwbSpreadSheetFontHandle;

class TwbSpreadSheetSharedString : public TwbHashTableItem {
public:
  std::string_view Value() const noexcept {
    return {reinterpret_cast<const char*>(this) + FTextOffset, FSize};
  }

  // Entries are made by their table's Add, in one block with their text.
  static void operator delete(void* block) noexcept { ::operator delete(block); }

protected:
  TwbSpreadSheetSharedString(std::size_t size, std::uint16_t textOffset, bool formatted) noexcept
      : FSize(static_cast<std::uint32_t>(size)), FTextOffset(textOffset), FFormatted(formatted) {}
  ~TwbSpreadSheetSharedString() override = default;
  std::uint32_t HashKey() const override;
  bool IsEqual(const TwbHashTableItem& other) const override;
  bool IsFormatted() const noexcept { return FFormatted; }

private:
  friend class TwbSpreadSheetSharedStringTable;
  std::uint32_t FSize;
  std::uint16_t FTextOffset; // where the text begins, from the entry's start
  bool FFormatted;
};

// A run of rich text: from StartIndex (in code points) on, the text uses Font.
struct TwbSpreadSheetFormattedStringRun {
  int StartIndex = 0;
  TwbRef<TwbSpreadSheetFontHandle> Font;
  bool operator==(const TwbSpreadSheetFormattedStringRun& other) const {
    return StartIndex == other.StartIndex && Font.Get() == other.Font.Get();
  }
};

using TwbSpreadSheetFormattedStringRuns = std::vector<TwbSpreadSheetFormattedStringRun>;

class TwbSpreadSheetFormattedSharedString final : public TwbSpreadSheetSharedString {
public:
  const TwbSpreadSheetFormattedStringRuns& Runs() const noexcept { return FRuns; }

private:
  friend class TwbSpreadSheetSharedStringTable;
  TwbSpreadSheetFormattedSharedString(std::size_t size,
                                      TwbSpreadSheetFormattedStringRuns runs) noexcept
      : TwbSpreadSheetSharedString(size, sizeof(TwbSpreadSheetFormattedSharedString), true),
        FRuns(std::move(runs)) {}
  ~TwbSpreadSheetFormattedSharedString() override;
  bool IsEqual(const TwbHashTableItem& other) const override;

  TwbSpreadSheetFormattedStringRuns FRuns;
};

using TwbSharedStringRef = TwbRef<TwbSpreadSheetSharedString>;

class TwbSpreadSheetSharedStringTable : public TwbHashTable {
public:
  // The entry holding exactly this text (letter case included): an existing one or a new
  // one.
  TwbSharedStringRef Add(std::string_view text);
  // The entry of this text with these runs; a text without runs is a plain entry, and a
  // formatted entry is never the plain one of the same text.
  TwbSharedStringRef Add(std::string_view text, TwbSpreadSheetFormattedStringRuns runs);

private:
  // The entry of `text` that `equal` accepts, else a new entry of class T made from `args`.
  template <class T, class TEqual, class... TArgs>
  TwbSharedStringRef FindOrAdd(std::string_view text, TEqual&& equal, TArgs&&... args);
};

} // namespace wv
