#pragma once
// Writes an expression tree back as formula text (without "="), its relative references
// moved by a shift: the text of a shared formula's copy.

#include "wbFormulaNode.h"

#include <string>

namespace wv {

std::string WriteFormula(const TwbFormulaNode& root, std::int32_t rowShift,
                         std::int32_t columnShift);

} // namespace wv
