#pragma once
// Splits a formula text (without its "=") into tokens. References are recognised here,
// whole ("Sheet 1'!$A$1:B2", "A:C", "3:5"), so the parser sees them as single operands;
// whitespace is kept as a mark on the token after it, because a space between two
// references is the intersection operator.

#include "wbFormulaNode.h"

#include <string_view>
#include <vector>

namespace wv {

enum TwbFormulaTokenKind : std::uint8_t {
  tkNumber,
  tkString,
  tkBoolean,
  tkError,
  tkReference,
  tkName,     // defined name, external or table reference
  tkFunction, // a name followed by "(" (taken with it)
  tkOperator, // + - * / ^ & = <> < > <= >= %
  tkColon,
  tkComma,
  tkSemicolon,
  tkOpenParen,
  tkCloseParen,
  tkOpenBrace,
  tkCloseBrace,
  tkEnd
};

struct TwbFormulaToken {
  TwbFormulaTokenKind Kind = tkEnd;
  bool SpaceBefore = false;
  std::string_view Text;
  TwbFormulaScalar Constant;         // numbers, strings, Booleans, errors
  TwbFormulaReferenceNode Reference; // references
};

// The tokens of `text`, ending with tkEnd. Throws EwbFormulaSyntax on a character or
// construct that no formula holds.
std::vector<TwbFormulaToken> TokenizeFormula(std::string_view text);

// A formula text that does not parse; the layer reports it with the whole text.
struct EwbFormulaSyntax {};

} // namespace wv
