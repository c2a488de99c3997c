#include "wbXLSXISODateTime.h"

namespace wv {
namespace {

class TISOText {
public:
  explicit TISOText(std::string_view text) noexcept : FText(text) {}

  bool AtEnd() const noexcept { return FPos == FText.size(); }
  bool Skip(char c) noexcept {
    if (FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }
  // Exactly `count` decimal digits.
  std::optional<int> Digits(std::size_t count) noexcept {
    if (FText.size() - FPos < count)
      return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = FText[FPos + i];
      if (c < '0' || c > '9')
        return std::nullopt;
      value = value * 10 + (c - '0');
    }
    FPos += count;
    return value;
  }
  // The digits of a decimal fraction after its ".", as a fraction of 1 (at least one digit).
  std::optional<double> Fraction() noexcept {
    double value = 0;
    double scale = 0.1;
    const std::size_t start = FPos;
    for (; FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9'; ++FPos) {
      value += (FText[FPos] - '0') * scale;
      scale /= 10;
    }
    if (FPos == start)
      return std::nullopt;
    return value;
  }

private:
  std::string_view FText;
  std::size_t FPos = 0;
};

constexpr double SecondsPerDay = 86400;

// hh:mm[:ss[.f...]][Z] up to the end of the text, as a fraction of a day.
std::optional<double> ReadTime(TISOText& text) noexcept {
  const std::optional<int> hour = text.Digits(2);
  if (!hour || *hour > 23 || !text.Skip(':'))
    return std::nullopt;
  const std::optional<int> minute = text.Digits(2);
  if (!minute || *minute > 59)
    return std::nullopt;
  double second = 0;
  if (text.Skip(':')) {
    const std::optional<int> whole = text.Digits(2);
    if (!whole || *whole > 59)
      return std::nullopt;
    second = *whole;
    if (text.Skip('.')) {
      const std::optional<double> fraction = text.Fraction();
      if (!fraction)
        return std::nullopt;
      second += *fraction;
    }
  }
  text.Skip('Z');
  if (!text.AtEnd())
    return std::nullopt;
  return ((*hour * 60 + *minute) * 60 + second) / SecondsPerDay;
}

} // namespace

std::optional<TDateTime> ParseISODateTime(std::string_view text) noexcept {
  if (text.size() > 2 && text[2] == ':') {
    TISOText time(text);
    return ReadTime(time);
  }
  TISOText date(text);
  const std::optional<int> year = date.Digits(4);
  if (!year || !date.Skip('-'))
    return std::nullopt;
  const std::optional<int> month = date.Digits(2);
  if (!month || !date.Skip('-'))
    return std::nullopt;
  const std::optional<int> day = date.Digits(2);
  TDateTime result = 0;
  if (!day || !TryEncodeDate(*year, *month, *day, result))
    return std::nullopt;
  if (date.AtEnd())
    return result;
  if (!date.Skip('T'))
    return std::nullopt;
  const std::optional<double> time = ReadTime(date);
  if (!time)
    return std::nullopt;
  // Days before 30 December 1899 count down while their time of day still counts up.
  return result < 0 ? result - *time : result + *time;
}

} // namespace wv
