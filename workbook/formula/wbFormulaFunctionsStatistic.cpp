// Counting, averages, extremes and the conditional sums and counts. Conditions over ranges
// walk the cells present; blank cells are counted from the area's size where a condition
// matches them, so a whole column costs what its cells cost.

#include "wbFormulaAggregate.h"
#include "wbFormulaConvert.h"
#include "wbFormulaCriteria.h"
#include "wbFormulaErrorValue.h"
#include "wbFormulaGrid.h"

#include <algorithm>
#include <optional>
#include <set>

namespace wv {
namespace {

TwbFormulaValue Number(double value) {
  return NumberResult(value);
}

TwbFormulaValue Count(const TwbFormulaArgs& args) {
  double count = 0;
  ForEachArgumentValue(args, 0, [&](const TwbFormulaScalar& value, bool direct) {
    if (std::holds_alternative<double>(value) ||
        (direct &&
         (std::holds_alternative<bool>(value) || (std::holds_alternative<std::string>(value) &&
                                                  TextToNumber(std::get<std::string>(value))))))
      ++count;
  });
  return Number(count);
}

TwbFormulaValue CountA(const TwbFormulaArgs& args) {
  double count = 0;
  ForEachArgumentValue(args, 0, [&](const TwbFormulaScalar& value, bool direct) {
    if (direct || !IsBlank(value))
      ++count;
  });
  return Number(count);
}

// Blank cells and cells whose value is the empty text.
TwbFormulaValue CountBlank(const TwbFormulaArgs& args) {
  const TwbFormulaGrid grid(args.Evaluator(), args.Value(0));
  std::int64_t filled = 0;
  grid.ForEachPresent([&](std::int32_t, std::int32_t, const TwbFormulaScalar& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text || !text->empty())
      ++filled;
  });
  return Number(static_cast<double>(grid.CellCount() - filled));
}

TwbFormulaValue Average(const TwbFormulaArgs& args) {
  double sum = 0;
  double count = 0;
  ForEachArgumentNumber(args, 0, [&](double value) {
    sum += value;
    ++count;
  });
  if (count == 0)
    RaiseFormulaError(ecDivByZero);
  return Number(sum / count);
}

template <bool Largest> TwbFormulaValue Extreme(const TwbFormulaArgs& args) {
  std::optional<double> result;
  ForEachArgumentNumber(args, 0, [&](double value) {
    if (!result || (Largest ? value > *result : value < *result))
      result = value;
  });
  return Number(result.value_or(0));
}

struct TCondition {
  TwbFormulaGrid Range;
  TwbFormulaCriterion Criterion;
};

// The (range, criterion) pairs of the arguments from `first` to before `end`, all of the
// first range's size.
std::vector<TCondition> Conditions(const TwbFormulaArgs& args, int first, int end) {
  if ((end - first) % 2 != 0)
    RaiseFormulaError(ecValue);
  std::vector<TCondition> conditions;
  for (int i = first; i < end; i += 2) {
    TCondition condition{TwbFormulaGrid(args.Evaluator(), args.Value(i)),
                         TwbFormulaCriterion(args.Scalar(i + 1))};
    if (!conditions.empty() && (condition.Range.Rows() != conditions.front().Range.Rows() ||
                                condition.Range.Columns() != conditions.front().Range.Columns()))
      RaiseFormulaError(ecValue);
    conditions.push_back(std::move(condition));
  }
  return conditions;
}

bool AllMatch(const std::vector<TCondition>& conditions, std::int32_t row, std::int32_t column) {
  return std::all_of(conditions.begin(), conditions.end(), [&](const TCondition& condition) {
    return condition.Criterion.Matches(condition.Range.At(row, column));
  });
}

// Positions where every condition holds. A condition that blank cells fail leads: only
// the cells present in its range can match. When blanks satisfy every condition, the
// positions that fail are among the cells present in some range, and the rest are counted.
std::int64_t CountMatches(const std::vector<TCondition>& conditions) {
  const auto leader = std::find_if(conditions.begin(), conditions.end(),
                                   [](const TCondition& c) { return !c.Criterion.MatchesBlank(); });
  std::int64_t count = 0;
  if (leader != conditions.end()) {
    leader->Range.ForEachPresent(
        [&](std::int32_t row, std::int32_t column, const TwbFormulaScalar&) {
          if (AllMatch(conditions, row, column))
            ++count;
        });
    return count;
  }
  std::set<std::pair<std::int32_t, std::int32_t>> present;
  for (const TCondition& condition : conditions)
    condition.Range.ForEachPresent(
        [&](std::int32_t row, std::int32_t column, const TwbFormulaScalar&) {
          present.insert({row, column});
        });
  count = conditions.front().Range.CellCount();
  for (const auto& [row, column] : present)
    if (!AllMatch(conditions, row, column))
      --count;
  return count;
}

// Sums (and counts) the numbers of `values` where every condition holds; only cells that
// hold numbers add anything, so the cells present in `values` are all that is visited.
std::pair<double, double> SumMatches(const TwbFormulaGrid& values,
                                     const std::vector<TCondition>& conditions) {
  double sum = 0;
  double count = 0;
  values.ForEachPresent([&](std::int32_t row, std::int32_t column, const TwbFormulaScalar& value) {
    const auto* number = std::get_if<double>(&value);
    if (number && AllMatch(conditions, row, column)) {
      sum += *number;
      ++count;
    }
  });
  return {sum, count};
}

TwbFormulaValue CountIf(const TwbFormulaArgs& args) {
  return Number(static_cast<double>(CountMatches(Conditions(args, 0, args.Count()))));
}

// SUMIF and AVERAGEIF: range, criterion, values (the range itself when left out), the
// values taken at the range's size from their top left cell.
std::pair<double, double> SumIfParts(const TwbFormulaArgs& args) {
  const std::vector<TCondition> conditions = Conditions(args, 0, 2);
  if (args.Count() < 3)
    return SumMatches(conditions.front().Range, conditions);
  const TwbFormulaGrid values(args.Evaluator(), args.Value(2));
  return SumMatches(
      values.Resized(conditions.front().Range.Rows(), conditions.front().Range.Columns()),
      conditions);
}

TwbFormulaValue SumIf(const TwbFormulaArgs& args) {
  return Number(SumIfParts(args).first);
}

TwbFormulaValue AverageIf(const TwbFormulaArgs& args) {
  const auto [sum, count] = SumIfParts(args);
  if (count == 0)
    RaiseFormulaError(ecDivByZero);
  return Number(sum / count);
}

TwbFormulaValue SumIfs(const TwbFormulaArgs& args) {
  const TwbFormulaGrid values(args.Evaluator(), args.Value(0));
  const std::vector<TCondition> conditions = Conditions(args, 1, args.Count());
  if (values.Rows() != conditions.front().Range.Rows() ||
      values.Columns() != conditions.front().Range.Columns())
    RaiseFormulaError(ecValue);
  return Number(SumMatches(values, conditions).first);
}

constexpr TwbFormulaFunctionInfo Functions[] = {
    {"AVERAGE", 1, wbFormulaManyArgs, Average},
    {"AVERAGEIF", 2, 3, AverageIf},
    {"COUNT", 1, wbFormulaManyArgs, Count},
    {"COUNTA", 1, wbFormulaManyArgs, CountA},
    {"COUNTBLANK", 1, 1, CountBlank},
    {"COUNTIF", 2, 2, CountIf},
    {"COUNTIFS", 2, wbFormulaManyArgs, CountIf},
    {"MAX", 1, wbFormulaManyArgs, Extreme<true>},
    {"MIN", 1, wbFormulaManyArgs, Extreme<false>},
    {"SUMIF", 2, 3, SumIf},
    {"SUMIFS", 3, wbFormulaManyArgs, SumIfs},
};

} // namespace

std::span<const TwbFormulaFunctionInfo> StatisticFormulaFunctions() {
  return Functions;
}

} // namespace wv
