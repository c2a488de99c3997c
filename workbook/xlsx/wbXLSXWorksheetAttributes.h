#pragma once

#include <string_view>

namespace wv {

// The attribute texts the rules of a row, a cell and a formula read, as written: absent ones
// are empty, and a flag tells where absence and the empty text differ. The element handlers
// take them from the XML reader, the row scanner from the bytes it reads.
struct TwbXLSXRowAttributes {
  std::string_view Index;        // r
  std::string_view Style;        // s
  std::string_view CustomFormat; // customFormat
  std::string_view Hidden;       // hidden
  std::string_view Height;       // ht
  bool HasHeight = false;
};

struct TwbXLSXCellAttributes {
  std::string_view Reference; // r
  bool HasReference = false;
  std::string_view Style; // s
  std::string_view Type;  // t
};

struct TwbXLSXFormulaAttributes {
  std::string_view Type;        // t
  std::string_view Reference;   // ref
  std::string_view SharedIndex; // si
};

} // namespace wv
