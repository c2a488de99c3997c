#pragma once
// An entry of the workbook's shared texts, plain or formatted (with runs of fonts). The
// text lies right after the fields of the entry's own class, so where it starts depends on
// both classes: they are declared together.

#include "wbHashTable.h"
#include "wbSharedStringArena.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace wv {

class TwbFontHandle;

class TwbSharedString : public TwbHashTableItem {
public:
  std::string_view Value() const noexcept;

  // Entries are made by their table's Add, with their text, in the table's arena.
  static void operator delete(void* entry) noexcept { TwbSharedStringArena::Free(entry); }

protected:
  TwbSharedString(std::size_t size, bool formatted) noexcept
      : FSize(static_cast<std::uint32_t>(size)), FFormatted(formatted) {}
  ~TwbSharedString() override = default;
  std::uint32_t HashKey() const override;
  bool IsEqual(const TwbHashTableItem& other) const override;
  bool IsFormatted() const noexcept { return FFormatted; }

private:
  friend class TwbSharedStringTable;
  // Beside the fields of the entry's class, in the room the base leaves at its end.
  std::uint32_t FSize : 31;
  std::uint32_t FFormatted : 1;
};

// A run of rich text: from StartIndex (in code points) on, the text uses Font.
struct TwbFormattedStringRun {
  int StartIndex = 0;
  TwbRef<TwbFontHandle> Font;
  bool operator==(const TwbFormattedStringRun& other) const {
    return StartIndex == other.StartIndex && Font.Get() == other.Font.Get();
  }
};

using TwbFormattedStringRuns = std::vector<TwbFormattedStringRun>;

class TwbFormattedSharedString final : public TwbSharedString {
public:
  const TwbFormattedStringRuns& Runs() const noexcept { return FRuns; }

private:
  friend class TwbSharedStringTable;
  TwbFormattedSharedString(std::size_t size, TwbFormattedStringRuns runs) noexcept
      : TwbSharedString(size, true), FRuns(std::move(runs)) {}
  ~TwbFormattedSharedString() override;
  bool IsEqual(const TwbHashTableItem& other) const override;

  TwbFormattedStringRuns FRuns;
};

// The text follows the fields of the entry's own class.
inline std::string_view TwbSharedString::Value() const noexcept {
  const std::size_t offset =
      FFormatted ? sizeof(TwbFormattedSharedString) : sizeof(TwbSharedString);
  return {reinterpret_cast<const char*>(this) + offset, FSize};
}

using TwbSharedStringRef = TwbRef<TwbSharedString>;

} // namespace wv
