#include "wbFormulaWriter.h"

#include "wbCellNames.h"
#include "wbFormulaLexer.h"

namespace wv {
namespace {

constexpr const char* OperatorTexts[] = {":", " ",  ",", "^",  "*", "/",  "+", "-", "&",
                                         "=", "<>", "<", "<=", ">", ">=", "-", "+"};

class TWriter {
public:
  TWriter(std::int32_t rowShift, std::int32_t columnShift)
      : FRowShift(rowShift), FColumnShift(columnShift) {}

  void Write(const TwbFormulaNode& node) {
    switch (node.Kind) {
    case nkConstant:
    case nkArray:
    case nkName:
      FText += node.Text;
      return;
    case nkMissing:
      return;
    case nkReference:
      Reference(node.Reference);
      return;
    case nkParens:
      FText += '(';
      Write(*node.Operands[0]);
      FText += ')';
      return;
    case nkUnary:
      FText += OperatorTexts[node.Operator];
      Write(*node.Operands[0]);
      return;
    case nkPercent:
      Write(*node.Operands[0]);
      FText += '%';
      return;
    case nkBinary:
      Write(*node.Operands[0]);
      FText += OperatorTexts[node.Operator];
      Write(*node.Operands[1]);
      return;
    case nkFunction:
      FText += node.Text;
      FText += '(';
      for (std::size_t i = 0; i < node.Operands.size(); ++i) {
        if (i > 0)
          FText += ',';
        Write(*node.Operands[i]);
      }
      FText += ')';
      return;
    }
  }

  std::string Take() { return std::move(FText); }

private:
  // A reference moved off the sheet is written as the error it calculates to.
  void Reference(const TwbFormulaReferenceNode& node) {
    if (node.HasSheet)
      FText += node.SheetText + "!";
    const std::size_t start = FText.size();
    const bool fits = node.Kind == rkRows      ? Row(node.First) && Row(node.Last, ":")
                      : node.Kind == rkColumns ? Column(node.First) && Column(node.Last, ":")
                      : node.Kind == rkCell    ? Column(node.First) && Row(node.First, "")
                                               : Column(node.First) && Row(node.First, "") &&
                                                  Column(node.Last, ":") && Row(node.Last, "");
    if (!fits) {
      FText.resize(start);
      FText += "#REF!";
    }
  }

  bool Column(const TwbFormulaCellAddress& address, const char* before = "") {
    const std::int32_t column = address.Column + (address.ColumnAbsolute ? 0 : FColumnShift);
    FText += before;
    FText += address.ColumnAbsolute ? "$" : "";
    AppendColumnName(FText, column);
    return column >= 0 && column < wbFormulaMaxColumns;
  }

  bool Row(const TwbFormulaCellAddress& address, const char* before = "") {
    const std::int32_t row = address.Row + (address.RowAbsolute ? 0 : FRowShift);
    FText += before;
    FText += address.RowAbsolute ? "$" : "";
    FText += std::to_string(row + 1);
    return row >= 0 && row < wbFormulaMaxRows;
  }

  std::int32_t FRowShift;
  std::int32_t FColumnShift;
  std::string FText;
};

} // namespace

std::string WriteFormula(const TwbFormulaNode& root, std::int32_t rowShift,
                         std::int32_t columnShift) {
  TWriter writer(rowShift, columnShift);
  writer.Write(root);
  return writer.Take();
}

} // namespace wv
