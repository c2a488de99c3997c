// Text functions. Positions and lengths count characters (code points), and no result
// grows beyond the 32767 characters a cell holds.

#include "wbFormulaAggregate.h"
#include "wbFormulaConvert.h"
#include "wbFormulaCriteria.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaTextCase.h"

#include <algorithm>
#include <cmath>

namespace wv {
namespace {

TwbFormulaValue Text(std::string value) {
  return TextResult(std::move(value));
}

TwbFormulaValue Text(std::u32string_view value) {
  // The length is counted in code points and checked before encoding.
  if (value.size() > wbFormulaMaxTextLength)
    RaiseFormulaError(ecValue);
  return TwbFormulaScalar{EncodeFormulaText(value)};
}

// A character count argument: at least 0, #VALUE! below.
std::size_t CountArg(const TwbFormulaArgs& args, int index, double absent) {
  const double count = std::trunc(args.Number(index, absent));
  if (count < 0)
    RaiseFormulaError(ecValue);
  // The count is capped at 1e9 so that the cast cannot overflow; that cap is far beyond any cell's
  // text.
  return static_cast<std::size_t>(std::min(count, 1e9));
}

// A 1-based position argument: at least 1, #VALUE! below.
std::size_t PositionArg(const TwbFormulaArgs& args, int index, double absent) {
  const double position = std::trunc(args.Number(index, absent));
  if (position < 1)
    RaiseFormulaError(ecValue);
  return static_cast<std::size_t>(std::min(position, 1e9));
}

TwbFormulaValue Left(const TwbFormulaArgs& args) {
  const std::u32string text = DecodeFormulaText(args.Text(0));
  // substr clamps the count, so LEFT("ab", 5) gives "ab".
  return Text(std::u32string_view(text).substr(0, CountArg(args, 1, 1)));
}

TwbFormulaValue Right(const TwbFormulaArgs& args) {
  const std::u32string text = DecodeFormulaText(args.Text(0));
  // The count is clamped to the length so that the start of the substring cannot wrap below zero.
  const std::size_t count = std::min(CountArg(args, 1, 1), text.size());
  return Text(std::u32string_view(text).substr(text.size() - count));
}

TwbFormulaValue Mid(const TwbFormulaArgs& args) {
  const std::u32string text = DecodeFormulaText(args.Text(0));
  const std::size_t start = PositionArg(args, 1, 1);
  const std::size_t count = CountArg(args, 2, 0);
  // A start just past the end gives empty text. Otherwise substr clamps: MID("abc", 2, 5) gives
  // "bc".
  if (start > text.size())
    return Text(std::string());
  return Text(std::u32string_view(text).substr(start - 1, count));
}

TwbFormulaValue Len(const TwbFormulaArgs& args) {
  return NumberResult(static_cast<double>(DecodeFormulaText(args.Text(0)).size()));
}

// Spaces at both ends go, runs of spaces inside become one.
TwbFormulaValue Trim(const TwbFormulaArgs& args) {
  const std::string text = args.Text(0);
  std::string result;
  // Only the ASCII space counts. A space is dropped at the start or after a kept space, and one
  // trailing space is removed at the end: "  a   b " becomes "a b".
  for (const char c : text) {
    if (c == ' ' && (result.empty() || result.back() == ' '))
      continue;
    result += c;
  }
  if (!result.empty() && result.back() == ' ')
    result.pop_back();
  return Text(std::move(result));
}

TwbFormulaValue Upper(const TwbFormulaArgs& args) {
  return Text(UpperText(args.Text(0)));
}

TwbFormulaValue Lower(const TwbFormulaArgs& args) {
  return Text(LowerText(args.Text(0)));
}

bool IsLetter(char32_t c) {
  // A character counts as a letter when its lower and upper case differ, so digits end a word:
  // "hello WORLD2go" becomes "Hello World2Go".
  return LowerCodePoint(c) != UpperCodePoint(c);
}

// Letters after a letter become small, other letters capital.
TwbFormulaValue Proper(const TwbFormulaArgs& args) {
  std::u32string text = DecodeFormulaText(args.Text(0));
  bool afterLetter = false;
  for (char32_t& c : text) {
    const bool letter = IsLetter(c);
    if (letter)
      c = afterLetter ? LowerCodePoint(c) : UpperCodePoint(c);
    afterLetter = letter;
  }
  return Text(text);
}

TwbFormulaValue Concatenate(const TwbFormulaArgs& args) {
  std::string result;
  for (int i = 0; i < args.Count(); ++i) {
    result += args.Text(i);
    // The check is on bytes, at four per allowed character, so runaway growth stops early.
    if (result.size() > 4 * wbFormulaMaxTextLength)
      RaiseFormulaError(ecValue);
  }
  return Text(std::move(result));
}

// CONCAT and TEXTJOIN: the texts of every value, ranges and arrays included.
TwbFormulaValue Join(const TwbFormulaArgs& args, int first, const std::string& delimiter,
                     bool skipEmpty) {
  std::string result;
  bool any = false;
  // The delimiter goes before each kept text except the first, and skipped empties add none:
  // TEXTJOIN("-", TRUE, "a", "", "b") gives "a-b".
  ForEachArgumentValue(args, first, [&](const TwbFormulaScalar& value, bool) {
    std::string text = ScalarText(value);
    if (skipEmpty && text.empty())
      return;
    if (any)
      result += delimiter;
    result += text;
    any = true;
    if (result.size() > 4 * wbFormulaMaxTextLength)
      RaiseFormulaError(ecValue);
  });
  return Text(std::move(result));
}

TwbFormulaValue Concat(const TwbFormulaArgs& args) {
  return Join(args, 0, {}, false);
}

TwbFormulaValue TextJoin(const TwbFormulaArgs& args) {
  // The first argument is the delimiter and the second says whether to skip empties; the values
  // start at the third.
  return Join(args, 2, args.Text(0), args.Boolean(1));
}

TwbFormulaValue Substitute(const TwbFormulaArgs& args) {
  const std::string text = args.Text(0);
  const std::string from = args.Text(1);
  const std::string to = args.Text(2);
  // Without the fourth argument every occurrence is replaced; given, it must be at least 1.
  const double instance = args.Has(3) ? std::trunc(args.Number(3)) : 0;
  if (args.Has(3) && instance < 1)
    RaiseFormulaError(ecValue);
  if (from.empty())
    return Text(text);
  std::string result;
  std::size_t at = 0;
  double seen = 0;
  // Occurrences are found in bytes and do not overlap; the search resumes after each match.
  // SUBSTITUTE("aaa", "a", "b", 2) gives "aba".
  for (std::size_t found; (found = text.find(from, at)) != std::string::npos;) {
    result.append(text, at, found - at);
    ++seen;
    result += instance == 0 || seen == instance ? to : from;
    at = found + from.size();
    if (result.size() > 4 * wbFormulaMaxTextLength)
      RaiseFormulaError(ecValue);
  }
  result.append(text, at);
  return Text(std::move(result));
}

TwbFormulaValue Replace(const TwbFormulaArgs& args) {
  std::u32string text = DecodeFormulaText(args.Text(0));
  // The start is clamped to the length, so a start past the end appends; the count is clamped to
  // what remains. REPLACE("abcdef", 3, 2, "X") gives "abXef".
  const std::size_t start = std::min(PositionArg(args, 1, 1) - 1, text.size());
  const std::size_t count = std::min(CountArg(args, 2, 0), text.size() - start);
  text.replace(start, count, DecodeFormulaText(args.Text(3)));
  return Text(text);
}

// FIND (exact) and SEARCH (letter case ignored, wildcards): the 1-based position of the
// first match at or after the start, #VALUE! when there is none.
template <bool Search> TwbFormulaValue Find(const TwbFormulaArgs& args) {
  const std::u32string needle = DecodeFormulaText(args.Text(0));
  const std::u32string haystack = DecodeFormulaText(args.Text(1));
  const std::size_t start = PositionArg(args, 2, 1);
  // The start may be one past the end, where only an empty needle can match.
  if (start > haystack.size() + 1)
    RaiseFormulaError(ecValue);
  if (!Search) {
    // FIND compares code points as they are, so letter case matters.
    const std::size_t found = haystack.find(needle, start - 1);
    if (found == std::u32string::npos)
      RaiseFormulaError(ecValue);
    return NumberResult(static_cast<double>(found + 1));
  }
  // A match of the pattern at a position is a match of "pattern*" on the rest.
  const std::u32string pattern = needle + U"*";
  // The loop includes the position at the end, where an empty needle still matches.
  for (std::size_t at = start - 1; at <= haystack.size(); ++at)
    if (WildcardMatch(pattern, std::u32string_view(haystack).substr(at)))
      return NumberResult(static_cast<double>(at + 1));
  RaiseFormulaError(ecValue);
}

TwbFormulaValue Exact(const TwbFormulaArgs& args) {
  // The texts are compared byte for byte, so letter case matters.
  return TwbFormulaScalar{args.Text(0) == args.Text(1)};
}

TwbFormulaValue Value(const TwbFormulaArgs& args) {
  const TwbFormulaScalar value = args.Scalar(0);
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (const std::optional<double> number = TextToNumber(*text))
      return NumberResult(*number);
    RaiseFormulaError(ecValue);
  }
  // Booleans give #VALUE! here, unlike in N.
  if (std::holds_alternative<bool>(value))
    RaiseFormulaError(ecValue);
  return NumberResult(ScalarNumber(value));
}

TwbFormulaValue N(const TwbFormulaArgs& args) {
  const TwbFormulaScalar value = args.Scalar(0);
  // Texts give 0; other scalars go through ScalarNumber.
  if (std::holds_alternative<std::string>(value))
    return TwbFormulaScalar{0.0};
  return NumberResult(ScalarNumber(value));
}

TwbFormulaValue T(const TwbFormulaArgs& args) {
  const TwbFormulaScalar value = args.Scalar(0);
  // Errors are raised again; all other non-texts give empty text.
  if (IsError(value))
    RaiseFormulaError(std::get<TwbFormulaErrorCode>(value));
  if (std::holds_alternative<std::string>(value))
    return value;
  return TwbFormulaScalar{std::string()};
}

constexpr TwbFormulaFunctionInfo Functions[] = {
    {"CONCAT", 1, wbFormulaManyArgs, Concat},
    {"CONCATENATE", 1, wbFormulaManyArgs, Concatenate},
    {"EXACT", 2, 2, Exact},
    {"FIND", 2, 3, Find<false>},
    {"LEFT", 1, 2, Left},
    {"LEN", 1, 1, Len},
    {"LOWER", 1, 1, Lower},
    {"MID", 3, 3, Mid},
    {"N", 1, 1, N},
    {"PROPER", 1, 1, Proper},
    {"REPLACE", 4, 4, Replace},
    {"RIGHT", 1, 2, Right},
    {"SEARCH", 2, 3, Find<true>},
    {"SUBSTITUTE", 3, 4, Substitute},
    {"T", 1, 1, T},
    {"TEXTJOIN", 3, wbFormulaManyArgs, TextJoin},
    {"TRIM", 1, 1, Trim},
    {"UPPER", 1, 1, Upper},
    {"VALUE", 1, 1, Value},
};

} // namespace

std::span<const TwbFormulaFunctionInfo> TextFormulaFunctions() {
  return Functions;
}

} // namespace wv
