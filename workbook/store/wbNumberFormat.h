#pragma once
// Number format handles: the format code and built-in id a cell style carries, and the
// classification of that format (date-time, time, text) that decides how a cell's number
// is written as text.

#include "wbHashTable.h"
#include "wbNumberFormatElements.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace wv {

// The parsed form of a format; a code that cannot be read stands for the general format.
class TwbNumberFormat {
public:
  TwbNumberFormat(std::string_view code, int id);

  const TwbNumberFormatCode& Format() const noexcept { return FFormat; }
  TwbNumberFormatType ValueType() const noexcept { return FFormat.ValueType(); }
  bool IsTimeFormat() const noexcept { return FFormat.IsTimeFormat(); }

private:
  TwbNumberFormatCode FFormat;
};

// What a number stands for under a format.
enum TwbNumberKind : std::uint8_t { nkNumber, nkTime, nkDateTime };

class TwbFormatHandle final : public TwbHashTableItem {
public:
  TwbFormatHandle(std::string code, int id) : FFormatCode(std::move(code)), FFormatCodeID(id) {}

  const std::string& FormatCode() const noexcept { return FFormatCode; }
  // The built-in id, the id the workbook gave a custom format, or -1.
  int FormatCodeID() const noexcept { return FFormatCodeID; }

  bool IsDateTime() const { return Formatter().ValueType() == nftDateTime; }
  bool IsTime() const { return Formatter().IsTimeFormat(); }
  bool IsText() const { return Formatter().ValueType() == nftText; }
  // The one rule for how a number under this format is read, by a plain cell, a formula's
  // result and a cell's variant alike: under a time format any number is a time of day;
  // under a date or date-time format a number within 0 ... 31 December 9999 23:59:59.999
  // is a date-time; anything else, infinities and NaN included, is a number.
  TwbNumberKind NumberKind(double value) const;
  // Parsed on first use and kept: every cell sharing the handle shares the parse.
  const TwbNumberFormat& Formatter() const;

private:
  ~TwbFormatHandle() override;
  std::uint32_t HashKey() const override;
  bool IsEqual(const TwbHashTableItem& other) const override;

  std::string FFormatCode;
  int FFormatCodeID;
  mutable std::atomic<TwbNumberFormat*> FFormatter{nullptr};
};

using TwbFormatRef = TwbRef<TwbFormatHandle>;

} // namespace wv
