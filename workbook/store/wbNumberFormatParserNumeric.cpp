// The numeric states of the format-code reader: digits and separators, the exponent after
// "E+" or "E-", and the denominator after a fraction bar.

#include "wbNumberFormatDesignators.h"
#include "wbNumberFormatParser.h"

#include <algorithm>

namespace wv {
namespace {

TwbNumberFormatElementKind DigitKind(char c) {
  return c == '0' ? nfeDigitZero : c == '#' ? nfeDigitOptional : nfeDigitSpace;
}

} // namespace

TwbNumberFormatParser::TStep TwbNumberFormatParser::StepNumeric(char c, char lower) {
  switch (c) {
  case '0':
  case '#':
  case '?':
    AddDigit(DigitKind(c), FCur.AfterDecimal ? ndpDecimal : ndpInteger);
    ++FCur.RunDigits;
    return stContinue;
  case '.':
    FCur.AfterDecimal = true;
    Add(nfeDecimalSeparator);
    ++FPos;
    return stContinue;
  case ',': {
    const auto& elements = FCur.Section.Elements;
    const bool afterDigit = !elements.empty() && (elements.back().Kind == nfeDigitZero ||
                                                  elements.back().Kind == nfeDigitOptional ||
                                                  elements.back().Kind == nfeDigitSpace);
    if (afterDigit) {
      FCur.Grouping = true;
      Add(nfeThousandsSeparator);
    } else {
      AddLiteral(",");
    }
    ++FPos;
    return stContinue;
  }
  case '%':
    Add(nfePercent);
    ++FPos;
    return stContinue;
  case 'E':
    return ReadExponentMark();
  case 'e':
  case ':':
  case '@':
    return stInvalid;
  default:
    break;
  }
  if (ChooseSeparator(DesignatorOf(c), nspNumeric) == nfdFractionBar)
    return ReadFractionBar();
  return ReadOther(c, lower, "adhmsybg");
}

void TwbNumberFormatParser::AddDigit(TwbNumberFormatElementKind kind,
                                     TwbNumberFormatDigitPart part) {
  TwbNumberFormatElement digit;
  digit.Kind = kind;
  digit.Part = part;
  digit.Text = std::string(1, FCode[FPos]);
  Add(std::move(digit));
  ++FPos;
}

// "E+" and "E-" start the exponent; an "E" followed by anything else is taken together
// with that character as text.
TwbNumberFormatParser::TStep TwbNumberFormatParser::ReadExponentMark() {
  const std::size_t next = FPos + 1;
  if (next < FCode.size() && (FCode[next] == '+' || FCode[next] == '-')) {
    TwbNumberFormatElement exponent;
    exponent.Kind = nfeExponent;
    exponent.Text = std::string(1, FCode[next]);
    Add(std::move(exponent));
    FCur.State = psExponent;
    FPos = next + 1;
    return stContinue;
  }
  const std::size_t length = next < FCode.size() ? CharLength(next) : 0;
  AddLiteral(std::string_view(FCode).substr(FPos, 1 + length));
  FPos = next + length;
  return stContinue;
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::ReadFractionBar() {
  if (FCur.AfterDecimal || FCur.DigitsBeforeRun + FCur.RunDigits == 0 ||
      (FCur.Grouping && FCur.DigitsBeforeRun == 0))
    return stInvalid;
  Add(nfeFractionBar);
  FCur.State = psDenominator;
  ++FPos;
  return stContinue;
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::StepExponent(char c, char lower) {
  switch (c) {
  case '0':
  case '#':
  case '?':
    AddDigit(DigitKind(c), ndpExponent);
    return stContinue;
  case '.':
    Add(nfeDecimalSeparator);
    ++FPos;
    return stContinue;
  case '/':
  case ':':
  case '@':
    return stInvalid;
  default:
    break;
  }
  return ReadOther(c, lower, "adhmsybge");
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::StepDenominator(char c, char lower) {
  if (c >= '1' && c <= '9')
    return AddDenominatorDigit(c - '0');
  switch (c) {
  case '0':
    if (FCur.DenominatorDigits > 0)
      return AddDenominatorDigit(0);
    [[fallthrough]];
  case '#':
  case '?':
    ++FCur.DenominatorPlaceholders;
    AddDigit(DigitKind(c), ndpDenominator);
    return stContinue;
  case '%':
    Add(nfePercent);
    ++FPos;
    return stContinue;
  case '.':
  case '/':
  case ':':
  case '@':
    return stInvalid;
  default:
    break;
  }
  return ReadOther(c, lower, "adhmsybge");
}

// A fixed denominator ("# ?/16") has at most five digits; they gather in one element.
TwbNumberFormatParser::TStep TwbNumberFormatParser::AddDenominatorDigit(int digit) {
  if (FCur.DenominatorDigits == 5)
    return stInvalid;
  auto& elements = FCur.Section.Elements;
  auto fixed = std::find_if(elements.begin(), elements.end(),
                            [](const auto& e) { return e.Kind == nfeFixedDenominator; });
  if (fixed == elements.end()) {
    Add(nfeFixedDenominator);
    fixed = elements.end() - 1;
  }
  fixed->Value = fixed->Value * 10 + digit;
  ++FCur.DenominatorDigits;
  ++FPos;
  return stContinue;
}

} // namespace wv
