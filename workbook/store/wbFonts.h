#pragma once
// Fonts: the font part of a cell style, interned in the workbook's registry of fonts.

#include "wbHandleRegistry.h"
#include "wbValueHandle.h"

#include <cstdint>
#include <string>

namespace wv {

enum TwbFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TwbFontData {
  std::string Name = "Calibri";
  int Size = 11;
  std::uint8_t Style = 0; // TwbFontStyle flags
  std::uint32_t Color = 0xFF000000;
  int Charset = 1; // the default character set
  bool operator==(const TwbFontData&) const = default;
  std::uint32_t Hash() const;
};

class TwbFontHandle final : public TwbValueHandle<TwbFontData> {
  using TwbValueHandle::TwbValueHandle;
};

using TwbFonts = TwbHandleRegistry<TwbFontHandle>;

} // namespace wv
