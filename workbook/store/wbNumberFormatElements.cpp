#include "wbNumberFormatElements.h"

#include <algorithm>

namespace wv {

TwbNumberFormatDesignator TwbNumberFormatElement::Designator() const {
  switch (Kind) {
  case nfeLiteral:
  case nfeColor:
  case nfeLocale:
  case nfeCondition:
  case nfeFixedDenominator:
    return nfdNone;
  case nfeFill:
    return nfdFill;
  case nfeSpacing:
    return nfdSpacing;
  case nfeDateSeparator:
    return nfdDateSeparator;
  case nfeTimeSeparator:
    return nfdTimeSeparator;
  case nfeDigitOptional:
    return nfdDigitOptional;
  case nfeDigitSpace:
    return nfdDigitSpace;
  case nfeDigitZero:
  case nfeSecondFraction:
    return nfdDigitZero;
  case nfeDecimalSeparator:
    return nfdDecimalSeparator;
  case nfeThousandsSeparator:
    return nfdThousandsSeparator;
  case nfePercent:
    return nfdPercent;
  case nfeExponent:
    return nfdEraYear;
  case nfeFractionBar:
    return nfdFractionBar;
  case nfeTextPlaceholder:
    return nfdTextPlaceholder;
  case nfeGeneral:
    return nfdGeneral;
  case nfeDay:
    return nfdDay;
  case nfeDayOfWeek:
    return nfdDayOfWeek;
  case nfeMonth:
    return nfdMonth;
  case nfeYear:
    return nfdYear;
  case nfeBuddhistYear:
    return nfdBuddhistYear;
  case nfeEraYear:
    return nfdEraYear;
  case nfeEra:
    return nfdEra;
  case nfeHours:
    return nfdHours;
  case nfeMinutes:
    return nfdMinutes;
  case nfeSeconds:
    return nfdSeconds;
  case nfeAmPm:
    return nfdAmPm;
  }
  return nfdNone;
}

bool TwbNumberFormatElement::IsDatePart() const {
  constexpr auto datePart =
      nfdDay | nfdDayOfWeek | nfdMonth | nfdYear | nfdBuddhistYear | nfdEraYear | nfdEra;
  return Kind >= nfeDay && (Designator() & datePart) != 0;
}

bool TwbNumberFormatElement::IsDateOrTimePart() const {
  return Kind >= nfeDay;
}

TwbNumberFormatType TwbNumberFormatSection::ValueType() const {
  switch (Kind) {
  case nskNumeric:
  case nskExponent:
  case nskFraction:
    return nftNumeric;
  case nskGeneral:
    return nftGeneral;
  case nskText:
    return nftText;
  case nskDateTime:
  case nskSystemShortDate:
  case nskSystemDateTime:
  case nskSystemLongDate:
  case nskSystemLongTime:
    return nftDateTime;
  }
  return nftGeneral;
}

bool TwbNumberFormatSection::IsTimeFormat() const {
  if (IsSystem())
    return SystemIsTime;
  return Kind == nskDateTime &&
         std::none_of(Elements.begin(), Elements.end(),
                      [](const TwbNumberFormatElement& e) { return e.IsDatePart(); });
}

TwbNumberFormatType TwbNumberFormatCode::ValueType() const {
  return Sections.empty() ? nftGeneral : Sections.front().ValueType();
}

bool TwbNumberFormatCode::IsTimeFormat() const {
  return !Sections.empty() && Sections.front().IsTimeFormat();
}

TwbNumberFormatElementKind TwbNumberFormatCode::ElapsedUnit() const {
  if (Sections.empty())
    return nfeLiteral;
  const std::vector<TwbNumberFormatElement>& elements = Sections.front().Elements;
  const auto elapsed = std::find_if(elements.begin(), elements.end(),
                                    [](const TwbNumberFormatElement& e) { return e.Elapsed; });
  return elapsed == elements.end() ? nfeLiteral : elapsed->Kind;
}

} // namespace wv
