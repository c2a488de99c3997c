#pragma once
// The workbook's shared texts: every cell holding a text refers to one interned entry, so
// texts repeated on every row are stored once.

#include "wbHashTable.h"

#include <string>
#include <vector>

namespace wv {

class TwbSpreadSheetFontHandle;

class TwbSpreadSheetSharedString : public TwbHashTableItem {
public:
  explicit TwbSpreadSheetSharedString(std::string value) : FValue(std::move(value)) {}

  const std::string& Value() const noexcept { return FValue; }

protected:
  ~TwbSpreadSheetSharedString() override = default;
  std::uint32_t HashKey() const override;
  bool IsEqual(const TwbHashTableItem& other) const override;
  virtual bool IsFormatted() const noexcept { return false; }

private:
  std::string FValue;
};

// A run of rich text: from StartIndex (in code points) on, the text uses Font.
struct TwbSpreadSheetFormattedStringRun {
  int StartIndex = 0;
  TwbRef<TwbSpreadSheetFontHandle> Font;
  bool operator==(const TwbSpreadSheetFormattedStringRun& other) const {
    return StartIndex == other.StartIndex && Font.Get() == other.Font.Get();
  }
};

class TwbSpreadSheetFormattedSharedString final : public TwbSpreadSheetSharedString {
public:
  TwbSpreadSheetFormattedSharedString(std::string value,
                                      std::vector<TwbSpreadSheetFormattedStringRun> runs)
      : TwbSpreadSheetSharedString(std::move(value)), FRuns(std::move(runs)) {}

  const std::vector<TwbSpreadSheetFormattedStringRun>& Runs() const noexcept { return FRuns; }

private:
  ~TwbSpreadSheetFormattedSharedString() override;
  bool IsEqual(const TwbHashTableItem& other) const override;
  bool IsFormatted() const noexcept override { return true; }

  std::vector<TwbSpreadSheetFormattedStringRun> FRuns;
};

using TwbSharedStringRef = TwbRef<TwbSpreadSheetSharedString>;

class TwbSpreadSheetSharedStringTable : public TwbHashTable {
public:
  // The entry holding exactly this text (letter case included): an existing one or a new
  // one.
  TwbSharedStringRef Add(std::string text);
  // The interned entry equal to `entry` (same kind, same text, same runs).
  TwbSharedStringRef Add(const TwbSharedStringRef& entry) { return Intern(entry); }
};

} // namespace wv
