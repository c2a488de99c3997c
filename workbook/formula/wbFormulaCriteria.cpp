/*
 * Parses a condition into a comparison operator and an operand, and tests single values against
 * it, with a wildcard matcher for text that ignores letter case. The constructor strips a leading
 * comparison prefix and reads the rest as a number, a boolean or a text. It then records whether a
 * blank value matches by calling Matches on an empty scalar. Equal and not-equal go through Equal,
 * which wildcard-matches text operands. The ordering operators compare only values of the same
 * kind.
 */
#include "wbFormulaCriteria.h"

#include "wbFormulaConvert.h"
#include "wbFormulaTextCase.h"

#include <array>

namespace wv {
namespace {

// Keeps one backtrack point, the position just after the latest "*". On a mismatch the star takes
// one more text character and matching restarts there. Example: with "a*c" against "abc", "a"
// matches, then "*" sets starPattern=2 and starText=1. "c" fails against "b", so it retries with
// p=2 and t=2. "c" then matches, and p ends at 3, the pattern size.
bool MatchPattern(std::u32string_view pattern, std::u32string_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  // Iterative with one backtrack point for the last "*": linear in practice, and no
  // recursion whatever the pattern.
  std::size_t starPattern = std::u32string_view::npos;
  std::size_t starText = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      starPattern = ++p;
      starText = t;
      continue;
    }
    if (p < pattern.size()) {
      char32_t wanted = pattern[p];
      std::size_t next = p + 1;
      // A "~" escapes the next character, including "?" and "*", because the "?" branch is then
      // skipped. A "~" at the very end has nothing to escape and is compared as a literal "~".
      if (wanted == U'~' && next < pattern.size()) {
        wanted = pattern[next];
        ++next;
      } else if (wanted == U'?') {
        p = next;
        ++t;
        continue;
      }
      if (LowerCodePoint(wanted) == LowerCodePoint(text[t])) {
        p = next;
        ++t;
        continue;
      }
    }
    // No star has been seen, so a mismatch cannot be absorbed.
    if (starPattern == std::u32string_view::npos)
      return false;
    p = starPattern;
    t = ++starText;
  }
  // Stars left at the end match the empty rest, so "ab*" matches "ab".
  while (p < pattern.size() && pattern[p] == U'*')
    ++p;
  return p == pattern.size();
}

struct TPrefix {
  std::string_view Text;
  TwbFormulaOperator Operator;
};

} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view text) {
  return MatchPattern(DecodeFormulaText(pattern), DecodeFormulaText(text));
}

bool WildcardMatch(std::u32string_view pattern, std::u32string_view text) {
  return MatchPattern(pattern, text);
}

// "~" alone counts, even when no "?" or "*" follows it.
bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?~") != std::string_view::npos;
}

TwbFormulaCriterion::TwbFormulaCriterion(const TwbFormulaScalar& criterion) {
  const auto* text = std::get_if<std::string>(&criterion);
  if (!text) {
    // A blank criterion becomes the number 0 with equality. It then matches zeros but not blanks,
    // because a blank never equals 0.0 here.
    FOperand = IsBlank(criterion) ? TwbFormulaScalar{0.0} : criterion;
  } else {
    std::string_view rest = *text;
    // The two-character prefixes must be tried first; otherwise "<=5" would be read as "<" with
    // the operand "=5".
    static constexpr std::array<TPrefix, 6> Prefixes{{{"<=", foLessEqual},
                                                      {">=", foGreaterEqual},
                                                      {"<>", foNotEqual},
                                                      {"<", foLess},
                                                      {">", foGreater},
                                                      {"=", foEqual}}};
    for (const TPrefix& prefix : Prefixes)
      if (rest.starts_with(prefix.Text)) {
        FOperator = prefix.Operator;
        rest.remove_prefix(prefix.Text.size());
        break;
      }
    // An empty rest stays text even if TextToNumber would accept it. That is how "=" and "" become
    // an empty pattern that matches blanks. Example: ">=10" gives foGreaterEqual with the number
    // 10.
    if (const std::optional<double> number = TextToNumber(rest); number && !rest.empty())
      FOperand = *number;
    else if (SameTextNoCase(rest, "TRUE") || SameTextNoCase(rest, "FALSE"))
      FOperand = SameTextNoCase(rest, "TRUE");
    else
      FOperand = std::string(rest);
  }
  // Must run last, because it depends on FOperator and FOperand being settled.
  FMatchesBlank = Matches(TwbFormulaScalar{});
}

bool TwbFormulaCriterion::Equal(const TwbFormulaScalar& value) const {
  // For a text operand, a blank matches only an empty pattern, an error matches its code's text,
  // and a number or boolean never matches.
  if (const auto* pattern = std::get_if<std::string>(&FOperand)) {
    if (IsBlank(value))
      return pattern->empty();
    if (IsError(value))
      return SameTextNoCase(*pattern, ErrorCodeText(std::get<TwbFormulaErrorCode>(value)));
    const auto* text = std::get_if<std::string>(&value);
    return text && WildcardMatch(*pattern, *text);
  }
  // For a non-text operand the variants must be equal, so 1 does not equal TRUE.
  return value == FOperand;
}

bool TwbFormulaCriterion::Matches(const TwbFormulaScalar& value) const {
  if (FOperator == foEqual)
    return Equal(value);
  if (FOperator == foNotEqual)
    return !Equal(value);
  // Ordering compares like with like: numbers with numbers, texts with texts.
  if (IsBlank(value) || IsError(value) || value.index() != FOperand.index())
    return false;
  // Reached only when both sides hold the same alternative, e.g. ">5" against the text "7" is
  // false above.
  return OrderHolds(FOperator, CompareScalars(value, FOperand));
}

} // namespace wv
