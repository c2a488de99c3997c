#pragma once
// Formula text to expression tree, with the spreadsheet's operator precedence (lowest
// first): comparisons; "&"; "+" "-"; "*" "/"; "^" (left to right); postfix "%"; unary "-"
// "+"; and the reference operators: union "," (inside parentheses), intersection (a space)
// and range ":". Nesting is bounded, so no text recurses without limit here or when the
// tree is calculated.

#include "wbFormulaExpression.h"
#include "wbFormulaNode.h"

#include <memory>
#include <string>

namespace wv {

// Deepest nesting of parentheses, function calls and unary operators.
constexpr int wbFormulaMaxNesting = 128;
// Longest path from the root of a tree to a leaf (a long chain "1+1+...+1" is deep too).
constexpr int wbFormulaMaxHeight = 512;

// Parses `text` (its leading "=" is optional). Throws EwbFormulaSyntax when it does not
// parse.
std::shared_ptr<const TwbFormulaExpression> ParseFormula(const std::string& text);

} // namespace wv
