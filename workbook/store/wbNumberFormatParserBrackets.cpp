// Brackets in format codes: colours, locales ([$-409], [$€-418]), elapsed times ([h],
// [mm], [ss]) and conditions ([<100]).

#include "AsciiCase.h"
#include "wbNumberFormatParser.h"

#include <array>
#include <charconv>

namespace wv {
namespace {

int LocaleID(std::string_view hex) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (hex.empty() || hex.size() > 8 || error != std::errc() || end != hex.data() + hex.size())
    return -1;
  return static_cast<int>(value);
}

// One letter h, m or s, repeated: an elapsed-time part.
TwbNumberFormatElementKind ElapsedKind(std::string_view text) {
  if (text.empty())
    return nfeLiteral;
  const char letter = static_cast<char>(text[0] | 0x20);
  if (letter != 'h' && letter != 'm' && letter != 's')
    return nfeLiteral;
  for (char c : text)
    if ((c | 0x20) != letter)
      return nfeLiteral;
  return letter == 'h' ? nfeHours : letter == 'm' ? nfeMinutes : nfeSeconds;
}

} // namespace

std::optional<TwbNumberFormatElement> TwbNumberFormatParser::Color(std::string_view text) {
  static constexpr std::array<std::string_view, 8> Names{"black", "white",  "red",     "green",
                                                         "blue",  "yellow", "magenta", "cyan"};
  TwbNumberFormatElement color;
  color.Kind = nfeColor;
  color.Text = text;
  for (std::string_view name : Names)
    if (SameAsciiIgnoringCase(text, name))
      return color;
  if (text.size() < 6 || !SameAsciiIgnoringCase(text.substr(0, 5), "color"))
    return std::nullopt;
  const std::string_view digits = text.substr(5);
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), color.Value);
  if (error != std::errc() || end != digits.data() + digits.size() || color.Value < 1 ||
      color.Value > 56)
    return std::nullopt;
  return color;
}

bool TwbNumberFormatParser::OpenBracket(std::string_view& text) {
  const std::size_t close = FCode.find(']', FPos + 1);
  if (close == std::string::npos) {
    AddLiteral("[");
    ++FPos;
    return false;
  }
  text = std::string_view(FCode).substr(FPos + 1, close - FPos - 1);
  return true;
}

void TwbNumberFormatParser::AddLocale(std::string_view text) {
  const std::string_view body = text.substr(1);
  const std::size_t dash = body.rfind('-');
  TwbNumberFormatElement locale;
  locale.Kind = nfeLocale;
  locale.Text = body.substr(0, dash);
  locale.Value = dash == std::string_view::npos ? -1 : LocaleID(body.substr(dash + 1));
  FCur.Section.LocaleID = locale.Value;
  FCur.Section.Currency = locale.Text;
  FCur.HasLocale = true;
  Add(std::move(locale));
}

TwbNumberFormatElement TwbNumberFormatParser::Condition(std::string_view text) {
  TwbNumberFormatElement condition;
  condition.Kind = nfeCondition;
  condition.Text = text;
  return condition;
}

// At the start of a section a bracket that is neither colour nor locale may open a
// date-time section ([h]:mm, [<1]h:mm); when the section cannot be read so, the bracket
// is a condition of whatever follows ([>100]0.00).
TwbNumberFormatParser::TStep TwbNumberFormatParser::BracketStart() {
  std::string_view text;
  if (!OpenBracket(text))
    return stContinue;
  const std::size_t after = FPos + text.size() + 2;
  if (auto color = Color(text)) {
    Add(std::move(*color));
  } else if (text.starts_with('$')) {
    AddLocale(text);
  } else {
    const TSectionState saved = FCur;
    FCur.State = psDateTime;
    if (Run() == stEnd)
      return stEnd;
    FCur = saved;
    Add(Condition(text));
  }
  FPos = after;
  return stContinue;
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::BracketDateTime() {
  std::string_view text;
  if (!OpenBracket(text))
    return stContinue;
  const std::size_t after = FPos + text.size() + 2;
  if (auto color = Color(text)) {
    Add(std::move(*color));
  } else if (text.starts_with('$')) {
    if (FCur.HasLocale)
      return stInvalid;
    AddLocale(text);
  } else if (const TwbNumberFormatElementKind elapsed = ElapsedKind(text); elapsed != nfeLiteral) {
    if (FCur.HasElapsed || FCur.HasAmPm)
      return stInvalid;
    FCur.HasElapsed = true;
    TwbNumberFormatElement element;
    element.Kind = elapsed;
    element.Count = static_cast<int>(text.size());
    element.Elapsed = true;
    Add(std::move(element));
  } else {
    Add(Condition(text));
  }
  FPos = after;
  return stContinue;
}

void TwbNumberFormatParser::BracketOther() {
  std::string_view text;
  if (!OpenBracket(text))
    return;
  const std::size_t after = FPos + text.size() + 2;
  if (auto color = Color(text)) {
    // The colour applies to the whole section, wherever it is written.
    FCur.Section.Elements.insert(FCur.Section.Elements.begin(), std::move(*color));
  } else if (text.starts_with('$')) {
    AddLocale(text);
  } else {
    Add(Condition(text));
  }
  FPos = after;
}

} // namespace wv
