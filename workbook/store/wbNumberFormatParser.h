#pragma once
// Reads a number format code into sections and elements and decides each section's kind.
// The reader never raises: a code it cannot read gives no result, and its users treat
// that as the general format.

#include "wbNumberFormatElements.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

class TwbNumberFormatParser {
public:
  // Built-in ids 14 and 22 are the user's short date and short date-and-time formats,
  // whatever the code says; -1 stands for no built-in id.
  static std::optional<TwbNumberFormatCode> Parse(std::string_view code, int id);

private:
  enum TState : std::uint8_t {
    psStart,
    psDateTime,
    psNumeric,
    psExponent,
    psDenominator,
    psText,
    psGeneral
  };
  enum TStep : std::uint8_t { stContinue, stEnd, stInvalid };

  // Everything the reading of one section has seen; copied to retry a section.
  struct TSectionState {
    TwbNumberFormatSection Section;
    TState State = psStart;
    bool HasLocale = false;
    bool HasElapsed = false;
    bool HasAmPm = false;
    bool HasGeneral = false;
    bool AfterDecimal = false;
    bool Grouping = false;
    // Digit placeholders before the current run of them, and in the run (the run before a
    // fraction bar is its numerator).
    int DigitsBeforeRun = 0;
    int RunDigits = 0;
    int DenominatorDigits = 0;
    int DenominatorPlaceholders = 0;
  };

  explicit TwbNumberFormatParser(std::string code) : FCode(std::move(code)) {}

  std::optional<TwbNumberFormatCode> ReadSections();
  bool ReadSection(TState initial, TwbNumberFormatSection& section);
  TStep Run();
  TStep Step();
  TStep StepStart(char c, char lower);
  TStep StepDateTime(char c, char lower);
  TStep StepNumeric(char c, char lower);
  TStep StepExponent(char c, char lower);
  TStep StepDenominator(char c, char lower);
  TStep StepText(char c, char lower);
  TStep StepGeneral(char c, char lower);
  TStep Finish();
  TStep FinishDateTime();

  // Date-time tokens.
  TStep ReadLetterA();
  TStep ReadMonthOrMinutes(int run);
  void ReadSeconds(int run);
  TStep ReadSecondFraction();
  TwbNumberFormatElement* LastDateOrTimePart();

  // Numeric tokens.
  void AddDigit(TwbNumberFormatElementKind kind, TwbNumberFormatDigitPart part);
  TStep ReadExponentMark();
  TStep ReadFractionBar();
  TStep AddDenominatorDigit(int digit);

  // Brackets: [Red], [Color7], [$-409], [h], [<100].
  TStep BracketStart();
  TStep BracketDateTime();
  void BracketOther();
  bool OpenBracket(std::string_view& text); // false: no "]" follows, the "[" is literal
  static std::optional<TwbNumberFormatElement> Color(std::string_view text);
  void AddLocale(std::string_view text);
  static TwbNumberFormatElement Condition(std::string_view text);

  // Quoted text, escapes, fills and spacing, read alike in every state.
  bool ReadCommon(char c);
  TStep ReadOther(char c, char lower, std::string_view invalidLetters);
  static bool IsOneOf(char c, std::string_view set);
  bool KeywordGeneralAt(std::size_t at) const;
  int RunLength(char lower) const;
  std::size_t CharLength(std::size_t at) const;
  void Add(TwbNumberFormatElement element);
  void Add(TwbNumberFormatElementKind kind, int count = 0);
  void AddLiteral(std::string_view text);
  void AddCharAs(TwbNumberFormatElementKind kind); // the character after the current one

  std::string FCode; // ends with an appended ";"
  std::size_t FPos = 0;
  TSectionState FCur;
};

} // namespace wv
