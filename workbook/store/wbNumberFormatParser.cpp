#include "wbNumberFormatParser.h"

#include "wbNumberFormatSystemSections.h"

namespace wv {
std::optional<TwbNumberFormatCode> TwbNumberFormatParser::Parse(std::string_view code, int id) {
  if (id == 14 || id == 22) {
    TwbNumberFormatCode system;
    system.Sections.push_back(
        SystemDateTimeSection(id == 14 ? nskSystemShortDate : nskSystemDateTime));
    return system;
  }
  if (code.empty())
    return TwbNumberFormatCode{};
  TwbNumberFormatParser parser(std::string(code) + ';');
  return parser.ReadSections();
}

std::optional<TwbNumberFormatCode> TwbNumberFormatParser::ReadSections() {
  TwbNumberFormatCode result;
  while (FPos < FCode.size() && result.Sections.size() < 3) {
    TwbNumberFormatSection section;
    if (!ReadSection(psStart, section))
      return std::nullopt;
    result.Sections.push_back(std::move(section));
  }
  if (FPos >= FCode.size())
    return result;
  // A fourth section is the text section, or failing that a general one, and must be the
  // last: only the appended ";" (and for a general section the ";" before it) may follow.
  const std::size_t fourth = FPos;
  TwbNumberFormatSection section;
  if (ReadSection(psText, section)) {
    result.Sections.push_back(std::move(section));
    return result;
  }
  FPos = fourth;
  if (!ReadSection(psGeneral, section) || FPos + 1 < FCode.size())
    return std::nullopt;
  if (!section.Elements.empty())
    result.Sections.push_back(std::move(section));
  return result;
}

bool TwbNumberFormatParser::ReadSection(TState initial, TwbNumberFormatSection& section) {
  FCur = TSectionState{};
  FCur.State = initial;
  if (Run() != stEnd)
    return false;
  section = std::move(FCur.Section);
  return true;
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::Run() {
  TStep step = stContinue;
  while (step == stContinue)
    step = Step();
  return step;
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::Step() {
  if (FPos >= FCode.size())
    return Finish();
  const char c = FCode[FPos];
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (c == ';')
    return Finish();
  if (c == '[') {
    if (FCur.State == psStart)
      return BracketStart();
    if (FCur.State == psDateTime)
      return BracketDateTime();
    BracketOther();
    return stContinue;
  }
  switch (FCur.State) {
  case psStart:
    return StepStart(c, lower);
  case psDateTime:
    return StepDateTime(c, lower);
  case psNumeric:
    return StepNumeric(c, lower);
  case psExponent:
    return StepExponent(c, lower);
  case psDenominator:
    return StepDenominator(c, lower);
  case psText:
    return StepText(c, lower);
  case psGeneral:
    return StepGeneral(c, lower);
  }
  return stInvalid;
}

// Ends the section at the current ";" (or at the end of the code) and fixes its kind.
TwbNumberFormatParser::TStep TwbNumberFormatParser::Finish() {
  if (FPos < FCode.size()) {
    // A text section takes everything after it as its own: it must be the last.
    if (FCur.State == psText && FPos + 1 != FCode.size())
      return stInvalid;
    ++FPos;
  }
  TwbNumberFormatSection& section = FCur.Section;
  switch (FCur.State) {
  case psStart:
  case psNumeric:
    section.Kind = nskNumeric;
    break;
  case psDateTime:
    return FinishDateTime();
  case psExponent:
    section.Kind = nskExponent;
    break;
  case psDenominator:
    if (FCur.DenominatorDigits == 0 && FCur.DenominatorPlaceholders == 0)
      return stInvalid;
    section.Kind = nskFraction;
    break;
  case psText:
    section.Kind = nskText;
    break;
  case psGeneral:
    section.Kind = nskGeneral;
    break;
  }
  return stEnd;
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::StepStart(char c, char lower) {
  switch (c) {
  case '@':
    FCur.State = psText;
    return stContinue;
  case '0':
  case '#':
  case '?':
  case '.':
  case '%':
    FCur.State = psNumeric;
    return stContinue;
  case '/':
  case 'E':
    return stInvalid;
  default:
    break;
  }
  if (IsOneOf(lower, "adhmsyb") || c == 'e') {
    FCur.State = psDateTime;
    return stContinue;
  }
  if (lower == 'g') {
    FCur.State = KeywordGeneralAt(FPos) ? psGeneral : psDateTime;
    return stContinue;
  }
  return ReadOther(c, lower, "");
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::StepText(char c, char lower) {
  if (c == '@') {
    Add(nfeTextPlaceholder);
    ++FPos;
    return stContinue;
  }
  if ((c >= '0' && c <= '9') || IsOneOf(c, "#?./%"))
    return stInvalid;
  return ReadOther(c, lower, "adhmsybge");
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::StepGeneral(char c, char lower) {
  if (lower == 'g') {
    if (!KeywordGeneralAt(FPos) || FCur.HasGeneral)
      return stInvalid;
    FCur.HasGeneral = true;
    Add(nfeGeneral);
    FPos += 7;
    return stContinue;
  }
  if (IsOneOf(c, "0#?@%"))
    return stInvalid;
  return ReadOther(c, lower, "adhmsybe");
}

bool TwbNumberFormatParser::ReadCommon(char c) {
  switch (c) {
  case '"': {
    const std::size_t close = FCode.find('"', FPos + 1);
    const std::size_t end = close == std::string::npos ? FCode.size() : close;
    AddLiteral(std::string_view(FCode).substr(FPos + 1, end - FPos - 1));
    FPos = close == std::string::npos ? FCode.size() : close + 1;
    return true;
  }
  case '\\':
    AddCharAs(nfeLiteral);
    return true;
  case '*':
    AddCharAs(nfeFill);
    return true;
  case '_':
    AddCharAs(nfeSpacing);
    return true;
  default:
    return false;
  }
}

// Any character a state has no own rule for: letters that are invalid in it, quoted text,
// escapes, fills and spacing, or literal text.
TwbNumberFormatParser::TStep TwbNumberFormatParser::ReadOther(char c, char lower,
                                                              std::string_view invalidLetters) {
  if (IsOneOf(lower, invalidLetters))
    return stInvalid;
  if (!ReadCommon(c)) {
    AddLiteral(std::string_view(FCode).substr(FPos, CharLength(FPos)));
    FPos += CharLength(FPos);
  }
  return stContinue;
}

bool TwbNumberFormatParser::IsOneOf(char c, std::string_view set) {
  return set.find(c) != std::string_view::npos;
}

void TwbNumberFormatParser::AddCharAs(TwbNumberFormatElementKind kind) {
  const std::size_t at = FPos + 1;
  const std::size_t length = at < FCode.size() ? CharLength(at) : 0;
  const std::string_view text = std::string_view(FCode).substr(std::min(at, FCode.size()), length);
  if (kind == nfeLiteral) {
    AddLiteral(text);
  } else {
    TwbNumberFormatElement element;
    element.Kind = kind;
    element.Text = text;
    Add(std::move(element));
  }
  FPos = at + length;
}

bool TwbNumberFormatParser::KeywordGeneralAt(std::size_t at) const {
  constexpr std::string_view keyword = "general";
  if (FCode.size() - at < keyword.size())
    return false;
  for (std::size_t k = 0; k < keyword.size(); ++k) {
    const char c = FCode[at + k];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != keyword[k])
      return false;
  }
  return true;
}

int TwbNumberFormatParser::RunLength(char lower) const {
  std::size_t end = FPos;
  while (end < FCode.size() && (FCode[end] | 0x20) == lower)
    ++end;
  return static_cast<int>(end - FPos);
}

std::size_t TwbNumberFormatParser::CharLength(std::size_t at) const {
  const auto lead = static_cast<unsigned char>(FCode[at]);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, FCode.size() - at);
}

void TwbNumberFormatParser::Add(TwbNumberFormatElement element) {
  // A numerator is the run of digit placeholders right before the fraction bar.
  if (element.Kind != nfeThousandsSeparator && element.Kind != nfeDigitOptional &&
      element.Kind != nfeDigitSpace && element.Kind != nfeDigitZero) {
    FCur.DigitsBeforeRun += FCur.RunDigits;
    FCur.RunDigits = 0;
  }
  FCur.Section.Elements.push_back(std::move(element));
}

void TwbNumberFormatParser::Add(TwbNumberFormatElementKind kind, int count) {
  TwbNumberFormatElement element;
  element.Kind = kind;
  element.Count = count;
  Add(std::move(element));
}

void TwbNumberFormatParser::AddLiteral(std::string_view text) {
  std::vector<TwbNumberFormatElement>& elements = FCur.Section.Elements;
  if (!elements.empty() && elements.back().Kind == nfeLiteral) {
    elements.back().Text += text;
    return;
  }
  TwbNumberFormatElement element;
  element.Text = text;
  Add(std::move(element));
}

} // namespace wv
