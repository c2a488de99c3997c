#include "wbNumberFormatDesignators.h"

#include <array>

namespace wv {

std::uint32_t DesignatorOf(char c) {
  switch (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) {
  case 'a':
    return nfdAmPm | nfdDayOfWeek;
  case '*':
    return nfdFill;
  case '@':
    return nfdTextPlaceholder;
  case '\\':
    return nfdEscape;
  case '[':
    return nfdBracket;
  case '/':
    return nfdDateSeparator | nfdFractionBar;
  case 'd':
    return nfdDay;
  case '#':
    return nfdDigitOptional;
  case '?':
    return nfdDigitSpace;
  case '0':
    return nfdDigitZero;
  case '.':
    return nfdDecimalSeparator;
  case ';':
    return nfdSectionSeparator;
  case 'g':
    return nfdGeneral | nfdEra;
  case ',':
    return nfdThousandsSeparator;
  case 'h':
    return nfdHours;
  case 'e':
    return nfdEraYear;
  case 'm':
    return nfdMinutes | nfdMonth;
  case '%':
    return nfdPercent;
  case '"':
    return nfdQuotedText;
  case 's':
    return nfdSeconds;
  case 'b':
    return nfdBuddhistYear;
  case ':':
    return nfdTimeSeparator;
  case '_':
    return nfdSpacing;
  case 'y':
    return nfdYear;
  default:
    return nfdNone;
  }
}

TwbNumberFormatDesignator ChooseSeparator(std::uint32_t flags,
                                          TwbNumberFormatSeparatorPreference preference) {
  using TOrder = std::array<TwbNumberFormatDesignator, 5>;
  static constexpr std::array<TOrder, 3> Orders{{
      {nfdDateSeparator, nfdTimeSeparator, nfdDecimalSeparator, nfdThousandsSeparator,
       nfdFractionBar},
      {nfdDecimalSeparator, nfdThousandsSeparator, nfdFractionBar, nfdDateSeparator,
       nfdTimeSeparator},
      {nfdFractionBar, nfdDecimalSeparator, nfdThousandsSeparator, nfdDateSeparator,
       nfdTimeSeparator},
  }};
  for (TwbNumberFormatDesignator candidate : Orders[preference])
    if ((flags & candidate) != 0)
      return candidate;
  return nfdNone;
}

} // namespace wv
