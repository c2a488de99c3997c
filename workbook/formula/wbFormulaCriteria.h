#pragma once
// Conditions of the conditional functions (COUNTIF, SUMIFS, ...): "5", ">=10", "<>x",
// "Tr*", "" or a plain value, and the wildcard match that exact lookups share with them
// ("?" one character, "*" any run, "~" makes the next one literal; letter case ignored).

#include "wbFormulaNode.h"

#include <string>
#include <string_view>

namespace wv {

bool WildcardMatch(std::string_view pattern, std::string_view text);
bool WildcardMatch(std::u32string_view pattern, std::u32string_view text);
// The text holds a wildcard character.
bool HasWildcards(std::string_view pattern);

class TwbFormulaCriterion {
public:
  explicit TwbFormulaCriterion(const TwbFormulaScalar& criterion);

  bool Matches(const TwbFormulaScalar& value) const;
  // Whether blank cells match: decides whether a range's absent cells must be counted.
  bool MatchesBlank() const noexcept { return FMatchesBlank; }

private:
  bool Equal(const TwbFormulaScalar& value) const;

  TwbFormulaOperator FOperator = foEqual;
  TwbFormulaScalar FOperand;
  bool FMatchesBlank = false;
};

} // namespace wv
