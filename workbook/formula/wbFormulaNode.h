#pragma once
// The parsed form of a formula: a tree of nodes shared by every cell that holds a copy of
// the formula. Leaves keep the text they were written as, so the formula can be written
// back; references keep their coordinates and absolute marks, so a copy can move them.

#include "wbFormulaValue.h"

#include <memory>
#include <string>
#include <vector>

namespace wv {

struct TwbFormulaFunctionInfo;

enum TwbFormulaNodeKind : std::uint8_t {
  nkConstant,  // a number, text, Boolean or error
  nkArray,     // an array constant
  nkReference, // a cell, area, whole columns or whole rows
  nkName,      // a defined name, external or table reference: not calculated here
  nkMissing,   // an argument left out
  nkParens,
  nkUnary,   // Operator: '-' or '+'
  nkPercent, // postfix %
  nkBinary,
  nkFunction
};

enum TwbFormulaOperator : std::uint8_t {
  foRange,
  foIntersection,
  foUnion,
  foPower,
  foMultiply,
  foDivide,
  foAdd,
  foSubtract,
  foConcat,
  foEqual,
  foNotEqual,
  foLess,
  foLessEqual,
  foGreater,
  foGreaterEqual,
  foMinus,
  foPlus
};

enum TwbFormulaReferenceKind : std::uint8_t { rkCell, rkArea, rkColumns, rkRows };

struct TwbFormulaCellAddress {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  bool RowAbsolute = false;
  bool ColumnAbsolute = false;
};

struct TwbFormulaReferenceNode {
  TwbFormulaReferenceKind Kind = rkCell;
  bool HasSheet = false;
  std::string Sheet;     // the sheet's name
  std::string SheetText; // as written, with quotes, without "!"
  TwbFormulaCellAddress First;
  TwbFormulaCellAddress Last;
};

struct TwbFormulaNode {
  TwbFormulaNodeKind Kind = nkConstant;
  TwbFormulaOperator Operator = foAdd;
  std::string Text; // constants, arrays, names, function names: as written
  TwbFormulaScalar Constant;
  TwbFormulaArray Array;
  TwbFormulaReferenceNode Reference;
  const TwbFormulaFunctionInfo* Function = nullptr;
  int Height = 1; // of the tree below and including this node
  std::vector<std::unique_ptr<TwbFormulaNode>> Operands;
};

} // namespace wv
