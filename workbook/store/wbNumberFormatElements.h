#pragma once
// The parsed form of a number format code: sections made of elements. Only the kind of a
// format and its time test are read by the engine today; the element lists are complete so
// that a display formatter can render from them later.

#include <cstdint>
#include <string>
#include <vector>

namespace wv {

// What a format does with a value, decided by its first section.
enum TwbNumberFormatType : std::uint8_t { nftDateTime, nftGeneral, nftNumeric, nftText };

// Designator flags of the format-code characters (a character may carry several).
enum TwbNumberFormatDesignator : std::uint32_t {
  nfdNone = 0,
  nfdAmPm = 1,
  nfdFill = 2,
  nfdTextPlaceholder = 4,
  nfdEscape = 8,
  nfdBracket = 16,
  nfdDateSeparator = 32,
  nfdDay = 64,
  nfdDayOfWeek = 128,
  nfdDigitOptional = 256,
  nfdDigitSpace = 512,
  nfdDigitZero = 1024,
  nfdDecimalSeparator = 2048,
  nfdSectionSeparator = 4096,
  nfdFractionBar = 16384,
  nfdGeneral = 32768,
  nfdThousandsSeparator = 65536,
  nfdHours = 131072,
  nfdEraYear = 262144,
  nfdEra = 524288,
  nfdMinutes = 1048576,
  nfdMonth = 2097152,
  nfdPercent = 4194304,
  nfdQuotedText = 8388608,
  nfdSeconds = 16777216,
  nfdBuddhistYear = 33554432,
  nfdTimeSeparator = 67108864,
  nfdSpacing = 134217728,
  nfdYear = 268435456,
};

enum TwbNumberFormatElementKind : std::uint8_t {
  nfeLiteral,
  nfeFill,
  nfeSpacing,
  nfeColor,
  nfeLocale,
  nfeCondition,
  nfeDateSeparator,
  nfeTimeSeparator,
  nfeDigitOptional,
  nfeDigitSpace,
  nfeDigitZero,
  nfeDecimalSeparator,
  nfeThousandsSeparator,
  nfePercent,
  nfeExponent,
  nfeFractionBar,
  nfeFixedDenominator,
  nfeTextPlaceholder,
  nfeGeneral,
  nfeDay,
  nfeDayOfWeek,
  nfeMonth,
  nfeYear,
  nfeBuddhistYear,
  nfeEraYear,
  nfeEra,
  nfeHours,
  nfeMinutes,
  nfeSeconds,
  nfeSecondFraction,
  nfeAmPm,
};

// Where a digit placeholder stands in a numeric section.
enum TwbNumberFormatDigitPart : std::uint8_t {
  ndpInteger,
  ndpDecimal,
  ndpExponent,
  ndpDenominator
};

struct TwbNumberFormatElement {
  TwbNumberFormatElementKind Kind = nfeLiteral;
  // Run length of a date or time part, digit count of a second fraction or year; for
  // day, month and day of week the form (1, 2: number; 3: short name; 4: long name;
  // 5: first letter of the month).
  int Count = 0;
  // Colour number (1-56, 0 for a named colour), locale id, fixed denominator.
  int Value = 0;
  TwbNumberFormatDigitPart Part = ndpInteger;
  bool Elapsed = false;    // [h], [mm], [ss]
  bool TwelveHour = false; // hours followed by AM/PM
  // Literal text, fill or spacing character, colour name, condition, currency text of a
  // locale, sign of an exponent, the AM/PM markers as written.
  std::string Text;

  // The designator an element reports (the time test looks at date-time elements).
  TwbNumberFormatDesignator Designator() const;
  // Day, day of week, month, any year or era: what makes a section more than a time.
  bool IsDatePart() const;
  bool IsDateOrTimePart() const;
};

enum TwbNumberFormatSectionKind : std::uint8_t {
  nskNumeric,
  nskExponent,
  nskFraction,
  nskDateTime,
  nskGeneral,
  nskText,
  // Sections whose pattern comes from the user's regional settings.
  nskSystemShortDate,
  nskSystemDateTime,
  nskSystemLongDate,
  nskSystemLongTime,
};

struct TwbNumberFormatSection {
  TwbNumberFormatSectionKind Kind = nskNumeric;
  std::vector<TwbNumberFormatElement> Elements;
  int LocaleID = -1;
  std::string Currency;
  // For system sections: whether the user's pattern behind it is a time format.
  bool SystemIsTime = false;

  TwbNumberFormatType ValueType() const;
  bool IsSystem() const { return Kind >= nskSystemShortDate; }
  bool IsTimeFormat() const;
};

// No sections: the general format. One section: that section. Two to four: a conditional
// format whose kind and time test are those of its first section.
struct TwbNumberFormatCode {
  std::vector<TwbNumberFormatSection> Sections;

  TwbNumberFormatType ValueType() const;
  bool IsTimeFormat() const;
  bool IsConditional() const { return Sections.size() > 1; }
  // The unit an elapsed-time part of the first section counts ([h]: nfeHours, [mm]:
  // nfeMinutes, [ss]: nfeSeconds); nfeLiteral when it has none.
  TwbNumberFormatElementKind ElapsedUnit() const;
};

} // namespace wv
