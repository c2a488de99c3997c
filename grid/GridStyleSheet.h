#pragma once
// The colours and fonts of the program's grids, the log's and the reconciliation's. Colours
// are 0xRRGGBB; an absent colour or font means the grid's own.

#include <cstdint>
#include <optional>
#include <string>

namespace wv {

struct TStyleFont {
  std::string Family;
  int PointSize = 8;
  bool Bold = false; // drawn in the element's text colour
};

struct TStyleElement {
  std::optional<std::uint32_t> Background;
  std::optional<std::uint32_t> TextColor;
  std::optional<TStyleFont> Font;
};

struct TGridStyleSheet {
  TStyleElement Background;
  TStyleElement Content;
  TStyleElement ContentEven;
  TStyleElement ContentOdd;
  TStyleElement FilterBox;
  TStyleElement Footer;
  TStyleElement Header;
  TStyleElement Inactive;
  TStyleElement Indicator;
  TStyleElement Selection;
};

// The "Classic" sheet of the log grid.
TGridStyleSheet ClassicGridStyleSheet();

} // namespace wv
