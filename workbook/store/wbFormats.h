#pragma once
// The workbook's table of number format handles, and the built-in formats every workbook
// starts with.

#include "wbNumberFormat.h"

#include <vector>

namespace wv {

class TwbFormats;

// One handle per built-in id, in the order the table creates them: 0-8, 41-44, 9-22,
// 37-40, 45-49 (the first match of a code search follows this order).
class TwbPredefinedFormats {
public:
  explicit TwbPredefinedFormats(TwbFormats& formats);

  // The built-in handle with this id, or null (ids 23-36 do not exist).
  TwbFormatHandle* GetFormatHandleByID(int id) const noexcept;
  // The id of the first built-in whose code equals `code` exactly, or -1.
  int GetIDByFormatCode(std::string_view code) const noexcept;
  std::size_t Count() const noexcept { return FItems.size(); }
  TwbFormatHandle* Items(std::size_t index) const { return FItems.at(index).Get(); }

private:
  std::vector<TwbFormatRef> FItems;
};

class TwbFormats : public TwbHashTable {
public:
  TwbFormats();

  // The interned handle of (code, id); equal when both the id and the code are equal.
  TwbFormatRef AddFormat(std::string code, int id);
  // Built-in format 0, the general format.
  TwbFormatHandle* DefaultFormat() const noexcept { return FPredefined.Items(0); }
  const TwbPredefinedFormats& PredefinedFormats() const noexcept { return FPredefined; }

private:
  TwbPredefinedFormats FPredefined;
};

} // namespace wv
