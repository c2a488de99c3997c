#pragma once
// The error values a cell can hold and the texts that stand for them in a workbook and in
// a cell's text.

#include <cstdint>
#include <string>

namespace wv {

enum TwbFormulaErrorCode : std::uint8_t {
  ecNone,
  ecNull,
  ecDivByZero,
  ecValue,
  ecRefErr,
  ecName,
  ecNUM,
  ecNA
};

// "#NULL!" ... "#N/A" for the codes 1-7; the empty text for any other code.
const std::string& ErrorCodeText(int code);

} // namespace wv
