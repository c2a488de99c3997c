/*
 * Fills the classic sheet. One sans-serif 8-point font is regular for the content and bold for the
 * header and footer. Background, Inactive and Indicator set only a background colour, so their
 * text falls back to GridQtStyleSheet's choices or to the widget's own.
 */
#include "GridStyleSheet.h"

namespace wv {
namespace {
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Navy = 0x000080;

TStyleFont SansSerif(bool bold) {
  // The point size is given here, so the font does not depend on TStyleFont's default.
  return {"MS Sans Serif", 8, bold};
}
} // namespace

TGridStyleSheet ClassicGridStyleSheet() {
  TGridStyleSheet s;
  s.Background = {0xFFFBF0, std::nullopt, std::nullopt};
  s.Content = {0xD9EAF7, Black, SansSerif(false)};
  s.ContentEven = {0xD9EAF7, Black, std::nullopt};
  s.ContentOdd = {0xEAF3FB, Black, std::nullopt};
  s.FilterBox = {0xFFFFE1, Black, std::nullopt};
  s.Footer = {0xFFFFE1, Navy, SansSerif(true)};
  s.Header = {0x316AC5, White, SansSerif(true)};
  s.Inactive = {0xA4C4EB, std::nullopt, std::nullopt};
  s.Indicator = {0xA4C4EB, std::nullopt, std::nullopt};
  s.Selection = {0x316AC5, White, std::nullopt};
  return s;
}

} // namespace wv
