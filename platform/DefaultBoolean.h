#pragma once
// A yes/no setting that may also be left to the level above (a cell to its sheet, a sheet
// to its workbook). Shared by the XML readers, which read such settings, and the cell
// store, which keeps them.

#include <cstdint>

namespace wv {

enum TwbDefaultBoolean : std::uint8_t { bFalse, bTrue, bDefault };

} // namespace wv
