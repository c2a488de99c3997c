#pragma once
// How the workbook's dates count and whether its cells show their formulas.

#include <cstdint>

namespace wv {

enum TwbDateTimeSystem : std::uint8_t { dts1900, dts1904, dtsDefault };

struct TwbWorkbookOptions {
  TwbDateTimeSystem DateTimeSystem = dtsDefault;
  bool ShowFormulas = false;
};

} // namespace wv
