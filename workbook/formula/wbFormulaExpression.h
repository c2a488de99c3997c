#pragma once

#include "wbFormulaNode.h"

#include <memory>
#include <string>

namespace wv {

// A parsed formula text.
struct TwbFormulaExpression {
  std::string Source; // with the leading "="
  std::unique_ptr<TwbFormulaNode> Root;
  // A name or function this layer does not calculate occurs: the formula takes the value
  // its producer stored.
  bool Calculable = true;
};

} // namespace wv
