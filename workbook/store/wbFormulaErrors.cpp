#include "wbFormulaErrors.h"

#include <array>

namespace wv {

const std::string& ErrorCodeText(int code) {
  static const std::array<std::string, 8> Texts{"",      "#NULL!", "#DIV/0!", "#VALUE!",
                                                "#REF!", "#NAME?", "#NUM!",   "#N/A"};
  return Texts[code >= 1 && code <= 7 ? static_cast<std::size_t>(code) : 0];
}

} // namespace wv
