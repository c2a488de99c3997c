// The date-time state of the format-code reader: date and time parts, AM/PM markers and
// the rule that reads "m" as month or minutes.

#include "AsciiCase.h"
#include "wbNumberFormatDesignators.h"
#include "wbNumberFormatParser.h"
#include "wbNumberFormatSystemSections.h"

#include <algorithm>

namespace wv {
TwbNumberFormatParser::TStep TwbNumberFormatParser::StepDateTime(char c, char lower) {
  FCur.Section.Kind = nskDateTime;
  const int run = RunLength(lower);
  switch (lower) {
  case 'a':
    return ReadLetterA();
  case 'd':
    Add(nfeDay, std::min(run, 4));
    break;
  case 'h':
    Add(nfeHours, run == 1 ? 1 : 2);
    break;
  case 'm':
    return ReadMonthOrMinutes(run);
  case 's':
    ReadSeconds(run);
    break;
  case 'y':
    Add(nfeYear, run < 3 ? 2 : 4);
    break;
  case 'e':
    if (c == 'E')
      return stInvalid;
    Add(nfeEraYear, run);
    break;
  case 'g':
    if (KeywordGeneralAt(FPos))
      return stInvalid;
    Add(nfeEra, std::min(run, 3));
    break;
  case 'b': {
    const std::size_t after = FPos + static_cast<std::size_t>(run);
    if (after < FCode.size() && (FCode[after] == '1' || FCode[after] == '2'))
      return stInvalid;
    Add(nfeBuddhistYear, run < 3 ? 2 : 4);
    break;
  }
  case '.':
    return ReadSecondFraction();
  case '0':
  case '#':
  case '?':
  case '@':
  case '%':
    return stInvalid;
  default:
    if (const auto role = ChooseSeparator(DesignatorOf(c), nspDateTime);
        role == nfdDateSeparator || role == nfdTimeSeparator) {
      TwbNumberFormatElement separator;
      separator.Kind = role == nfdDateSeparator ? nfeDateSeparator : nfeTimeSeparator;
      separator.Text = std::string(1, c);
      Add(std::move(separator));
      ++FPos;
      return stContinue;
    }
    return ReadOther(c, lower, "");
  }
  FPos += static_cast<std::size_t>(run);
  return stContinue;
}

// "AM/PM" and "A/P" markers, day-of-week names (aaa, aaaa), or a literal "a".
TwbNumberFormatParser::TStep TwbNumberFormatParser::ReadLetterA() {
  std::size_t length = 0;
  if (StartsWithAsciiIgnoringCase(std::string_view(FCode).substr(FPos), "am/pm"))
    length = 5;
  else if (StartsWithAsciiIgnoringCase(std::string_view(FCode).substr(FPos), "a/p"))
    length = 3;
  if (length > 0) {
    // Elapsed time counts past 24 hours: a 12-hour clock cannot show it.
    if (FCur.HasElapsed)
      return stInvalid;
    FCur.HasAmPm = true;
    for (auto it = FCur.Section.Elements.rbegin(); it != FCur.Section.Elements.rend(); ++it) {
      if (it->Kind == nfeHours)
        it->TwelveHour = true;
      if (it->Kind == nfeHours || it->IsDatePart())
        break;
    }
    TwbNumberFormatElement marker;
    marker.Kind = nfeAmPm;
    marker.Text = FCode.substr(FPos, length);
    Add(std::move(marker));
    FPos += length;
    return stContinue;
  }
  const int run = RunLength('a');
  if (run >= 3) {
    Add(nfeDayOfWeek, run == 3 ? 3 : 4);
    FPos += static_cast<std::size_t>(run);
  } else {
    AddLiteral(std::string_view(FCode).substr(FPos, 1));
    ++FPos;
  }
  return stContinue;
}

TwbNumberFormatElement* TwbNumberFormatParser::LastDateOrTimePart() {
  for (auto it = FCur.Section.Elements.rbegin(); it != FCur.Section.Elements.rend(); ++it)
    if (it->IsDateOrTimePart() && it->Kind != nfeAmPm)
      return &*it;
  return nullptr;
}

// One or two m's after a time part are minutes, otherwise a month; three or more are
// always a month name.
TwbNumberFormatParser::TStep TwbNumberFormatParser::ReadMonthOrMinutes(int run) {
  FPos += static_cast<std::size_t>(run);
  if (run >= 3) {
    Add(nfeMonth, run == 3 ? 3 : run == 5 ? 5 : 4);
    return stContinue;
  }
  const TwbNumberFormatElement* previous = LastDateOrTimePart();
  const bool afterTime =
      previous != nullptr && (previous->Kind == nfeHours || previous->Kind == nfeMinutes ||
                              previous->Kind == nfeSeconds || previous->Kind == nfeSecondFraction);
  Add(afterTime ? nfeMinutes : nfeMonth, run);
  return stContinue;
}

// Seconds turn a month read just before them into minutes ("mm:ss").
void TwbNumberFormatParser::ReadSeconds(int run) {
  if (TwbNumberFormatElement* previous = LastDateOrTimePart();
      previous != nullptr && previous->Kind == nfeMonth)
    previous->Kind = nfeMinutes;
  Add(nfeSeconds, run == 1 ? 1 : 2);
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::ReadSecondFraction() {
  std::size_t zeros = 0;
  while (FPos + 1 + zeros < FCode.size() && FCode[FPos + 1 + zeros] == '0')
    ++zeros;
  if (zeros > 3)
    return stInvalid;
  if (zeros == 0) {
    AddLiteral(".");
    ++FPos;
    return stContinue;
  }
  Add(nfeSecondFraction, static_cast<int>(zeros));
  FPos += 1 + zeros;
  return stContinue;
}

TwbNumberFormatParser::TStep TwbNumberFormatParser::FinishDateTime() {
  TwbNumberFormatSection& section = FCur.Section;
  const bool system = section.LocaleID == 0xF800 || section.LocaleID == 0xF400;
  // A section without any date or time part (a condition and literals, [=1]"Yes") shows a
  // number as literal text does: it is a numeric section.
  if (!system &&
      std::none_of(section.Elements.begin(), section.Elements.end(),
                   [](const TwbNumberFormatElement& e) { return e.IsDateOrTimePart(); })) {
    section.Kind = nskNumeric;
    return stEnd;
  }
  section.Kind = nskDateTime;
  if (system) {
    const int locale = section.LocaleID;
    section = SystemDateTimeSection(locale == 0xF800 ? nskSystemLongDate : nskSystemLongTime);
    section.LocaleID = locale;
  }
  return stEnd;
}

} // namespace wv
