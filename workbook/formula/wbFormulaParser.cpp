#include "wbFormulaParser.h"

#include "wbFormulaExpression.h"
#include "wbFormulaFunctions.h"
#include "wbFormulaLexer.h"

#include <algorithm>

namespace wv {
namespace {

using TNodePtr = std::unique_ptr<TwbFormulaNode>;

struct TOperatorText {
  std::string_view Text;
  TwbFormulaOperator Operator;
};

constexpr TOperatorText ComparisonOperators[] = {{"=", foEqual},   {"<>", foNotEqual},
                                                 {"<", foLess},    {"<=", foLessEqual},
                                                 {">", foGreater}, {">=", foGreaterEqual}};
constexpr TOperatorText AdditiveOperators[] = {{"+", foAdd}, {"-", foSubtract}};
constexpr TOperatorText MultiplicativeOperators[] = {{"*", foMultiply}, {"/", foDivide}};
constexpr TOperatorText ConcatOperators[] = {{"&", foConcat}};
constexpr TOperatorText PowerOperators[] = {{"^", foPower}};

class TParser {
public:
  explicit TParser(std::string_view text) : FTokens(TokenizeFormula(text)) {}

  TNodePtr Run() {
    TNodePtr root = Expression();
    if (Peek().Kind != tkEnd)
      throw EwbFormulaSyntax{};
    return root;
  }

  bool Calculable() const noexcept { return FCalculable; }

private:
  // Counts nesting for the lifetime of one recursive step.
  class TNest {
  public:
    explicit TNest(int& depth) : FDepth(depth) {
      if (++FDepth > wbFormulaMaxNesting)
        throw EwbFormulaSyntax{};
    }
    TNest(const TNest&) = delete;
    TNest& operator=(const TNest&) = delete;
    ~TNest() { --FDepth; }

  private:
    int& FDepth;
  };

  const TwbFormulaToken& Peek() const { return FTokens[FPos]; }
  const TwbFormulaToken& Take() { return FTokens[FPos++]; }

  bool IsOperator(std::string_view text) const {
    return Peek().Kind == tkOperator && Peek().Text == text;
  }

  // Every node is checked as it is made, so no tree deeper than the limit is built.
  static void SetHeight(TwbFormulaNode& node) {
    int height = 0;
    for (const TNodePtr& operand : node.Operands)
      height = std::max(height, operand->Height);
    node.Height = height + 1;
    if (node.Height > wbFormulaMaxHeight)
      throw EwbFormulaSyntax{};
  }

  TNodePtr Make(TwbFormulaNodeKind kind, TwbFormulaOperator op, std::vector<TNodePtr> operands) {
    auto node = std::make_unique<TwbFormulaNode>();
    node->Kind = kind;
    node->Operator = op;
    node->Operands = std::move(operands);
    SetHeight(*node);
    return node;
  }

  TNodePtr Binary(TwbFormulaOperator op, TNodePtr left, TNodePtr right) {
    std::vector<TNodePtr> operands;
    operands.push_back(std::move(left));
    operands.push_back(std::move(right));
    return Make(nkBinary, op, std::move(operands));
  }

  // One left-associative level: operand (operator operand)*.
  template <std::size_t N>
  TNodePtr Level(const TOperatorText (&operators)[N], TNodePtr (TParser::*operand)()) {
    TNodePtr left = (this->*operand)();
    for (;;) {
      const auto op = std::find_if(std::begin(operators), std::end(operators),
                                   [&](const TOperatorText& o) { return IsOperator(o.Text); });
      if (op == std::end(operators))
        return left;
      Take();
      left = Binary(op->Operator, std::move(left), (this->*operand)());
    }
  }

  TNodePtr Expression() {
    const TNest nest(FDepth);
    return Level(ComparisonOperators, &TParser::Concat);
  }
  TNodePtr Concat() { return Level(ConcatOperators, &TParser::Additive); }
  TNodePtr Additive() { return Level(AdditiveOperators, &TParser::Multiplicative); }
  TNodePtr Multiplicative() { return Level(MultiplicativeOperators, &TParser::Power); }
  TNodePtr Power() { return Level(PowerOperators, &TParser::Percent); }

  TNodePtr Percent() {
    TNodePtr operand = Unary();
    while (IsOperator("%")) {
      Take();
      std::vector<TNodePtr> operands;
      operands.push_back(std::move(operand));
      operand = Make(nkPercent, foMultiply, std::move(operands));
    }
    return operand;
  }

  TNodePtr Unary() {
    if (IsOperator("-") || IsOperator("+")) {
      const TNest nest(FDepth);
      const TwbFormulaOperator op = Take().Text == "-" ? foMinus : foPlus;
      std::vector<TNodePtr> operands;
      operands.push_back(Unary());
      return Make(nkUnary, op, std::move(operands));
    }
    return Intersection();
  }

  // A space followed by something that begins an operand is the intersection operator.
  bool AtIntersection() const {
    const TwbFormulaToken& token = Peek();
    if (!token.SpaceBefore)
      return false;
    switch (token.Kind) {
    case tkReference:
    case tkName:
    case tkFunction:
    case tkOpenParen:
      return true;
    default:
      return false;
    }
  }

  TNodePtr Intersection() {
    TNodePtr left = Range();
    while (AtIntersection())
      left = Binary(foIntersection, std::move(left), Range());
    return left;
  }

  TNodePtr Range() {
    TNodePtr left = Primary();
    while (Peek().Kind == tkColon) {
      Take();
      left = Binary(foRange, std::move(left), Primary());
    }
    return left;
  }

  TNodePtr Leaf(TwbFormulaNodeKind kind, const TwbFormulaToken& token) {
    auto node = std::make_unique<TwbFormulaNode>();
    node->Kind = kind;
    node->Text = token.Text;
    node->Constant = token.Constant;
    node->Reference = token.Reference;
    return node;
  }

  TNodePtr Primary() {
    const TwbFormulaToken& token = Take();
    switch (token.Kind) {
    case tkNumber:
    case tkString:
    case tkBoolean:
    case tkError:
      return Leaf(nkConstant, token);
    case tkReference:
      return Leaf(nkReference, token);
    case tkName:
      FCalculable = false;
      return Leaf(nkName, token);
    case tkFunction:
      return Function(token);
    case tkOpenParen:
      return Parenthesized();
    case tkOpenBrace:
      return ArrayConstant(token);
    default:
      throw EwbFormulaSyntax{};
    }
  }

  // "(" expression ("," expression)* ")": commas here join references.
  TNodePtr Parenthesized() {
    const TNest nest(FDepth);
    TNodePtr inner = Expression();
    while (Peek().Kind == tkComma) {
      Take();
      inner = Binary(foUnion, std::move(inner), Expression());
    }
    if (Take().Kind != tkCloseParen)
      throw EwbFormulaSyntax{};
    std::vector<TNodePtr> operands;
    operands.push_back(std::move(inner));
    return Make(nkParens, foAdd, std::move(operands));
  }

  bool AtArgumentEnd() const { return Peek().Kind == tkComma || Peek().Kind == tkCloseParen; }

  TNodePtr Function(const TwbFormulaToken& token) {
    const TNest nest(FDepth);
    auto node = std::make_unique<TwbFormulaNode>();
    node->Kind = nkFunction;
    node->Text = token.Text.substr(0, token.Text.size() - 1);
    node->Function = FindFormulaFunction(node->Text);
    if (!node->Function)
      FCalculable = false;
    if (Peek().Kind == tkCloseParen) {
      Take();
    } else {
      for (;;) {
        node->Operands.push_back(AtArgumentEnd() ? Make(nkMissing, foAdd, {}) : Expression());
        const TwbFormulaTokenKind next = Take().Kind;
        if (next == tkCloseParen)
          break;
        if (next != tkComma)
          throw EwbFormulaSyntax{};
      }
    }
    SetHeight(*node);
    const int count = static_cast<int>(node->Operands.size());
    if (node->Function && (count < node->Function->MinArgs || count > node->Function->MaxArgs))
      throw EwbFormulaSyntax{};
    return node;
  }

  // {1,2;3,4}: constants only, rows of equal length.
  TNodePtr ArrayConstant(const TwbFormulaToken& open) {
    auto node = std::make_unique<TwbFormulaNode>();
    node->Kind = nkArray;
    std::int32_t columns = 0;
    TwbFormulaArray& array = node->Array;
    for (;;) {
      array.Items.push_back(ArrayItem());
      ++columns;
      const TwbFormulaTokenKind next = Take().Kind;
      if (next == tkComma)
        continue;
      if (next != tkSemicolon && next != tkCloseBrace)
        throw EwbFormulaSyntax{};
      if (array.Rows == 0)
        array.Columns = columns;
      else if (columns != array.Columns)
        throw EwbFormulaSyntax{};
      ++array.Rows;
      columns = 0;
      if (next == tkCloseBrace)
        break;
    }
    const TwbFormulaToken& close = FTokens[FPos - 1];
    node->Text = std::string_view(
        open.Text.data(), static_cast<std::size_t>(close.Text.data() + 1 - open.Text.data()));
    return node;
  }

  TwbFormulaScalar ArrayItem() {
    double sign = 1;
    if (IsOperator("-") || IsOperator("+"))
      sign = Take().Text == "-" ? -1 : 1;
    const TwbFormulaToken& token = Take();
    if (token.Kind == tkNumber)
      return sign * std::get<double>(token.Constant);
    if (sign < 0 || (token.Kind != tkString && token.Kind != tkBoolean && token.Kind != tkError))
      throw EwbFormulaSyntax{};
    return token.Constant;
  }

  std::vector<TwbFormulaToken> FTokens;
  std::size_t FPos = 0;
  int FDepth = 0;
  bool FCalculable = true;
};

} // namespace

std::shared_ptr<const TwbFormulaExpression> ParseFormula(const std::string& text) {
  const std::string_view body =
      text.starts_with('=') ? std::string_view(text).substr(1) : std::string_view(text);
  TParser parser(body);
  auto expression = std::make_shared<TwbFormulaExpression>();
  expression->Root = parser.Run();
  expression->Calculable = parser.Calculable();
  expression->Source = "=" + std::string(body);
  return expression;
}

} // namespace wv
