/*
 * Tests the workbook's format handles: the table of predefined formats, the interning of custom
 * codes, and classification through the parsed formatter. It also checks that a handle's formatter
 * is parsed once when two threads ask for it, that currency codes follow the regional settings,
 * and that error codes map to their texts. Classify sorts a handle into one of five classes. Tests
 * that depend on regional settings install them with TFormatSettingsScope before they construct
 * TwbFormats.
 */
#include "FormatSettingsScope.h"
#include "wbCurrencyFormats.h"
#include "wbFormats.h"
#include "wbFormulaErrors.h"

#include <gtest/gtest.h>
#include <thread>

namespace wv {
namespace {

// This TClass has no invalid value, because a handle with an invalid code is expected to classify
// as General.
enum TClass { General, Numeric, Text, Date, Time };

// Text is checked first, then date-time, which is split by IsTime. Any value type of the formatter
// other than general counts as Numeric.
TClass Classify(const TwbFormatHandle& h) {
  if (h.IsText())
    return Text;
  if (h.IsDateTime())
    return h.IsTime() ? Time : Date;
  return h.Formatter().ValueType() == nftGeneral ? General : Numeric;
}

TEST(PredefinedFormats, ExistForTheirIdsOnlyAndAreFoundByCodeInCreationOrder) {
  const TwbFormats formats;
  const TwbPredefinedFormats& builtIns = formats.PredefinedFormats();
  // There are 36 built-ins: ids 0 to 22 (23 of them) and 37 to 49 (13 of them).
  EXPECT_EQ(builtIns.Count(), 36u);
  for (int id = -1; id <= 50; ++id)
    EXPECT_EQ(builtIns.GetFormatHandleByID(id) != nullptr,
              id >= 0 && (id <= 22 || (id >= 37 && id <= 49)))
        << id;
  // Items follow creation order: ids 41 to 44 come right after 8, then 9 to 22, 37 to 40 and 45 to
  // 49.
  const int order[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  41, 42, 43, 44, 9,  10, 11, 12, 13,
                       14, 15, 16, 17, 18, 19, 20, 21, 22, 37, 38, 39, 40, 45, 46, 47, 48, 49};
  for (std::size_t i = 0; i < builtIns.Count(); ++i)
    EXPECT_EQ(builtIns.Items(i)->FormatCodeID(), order[i]);
  EXPECT_EQ(formats.DefaultFormat(), builtIns.GetFormatHandleByID(0));
  // The default format is the handle with id 0, and its code is the upper-case GENERAL.
  EXPECT_EQ(formats.DefaultFormat()->FormatCode(), "GENERAL");
  EXPECT_EQ(builtIns.GetIDByFormatCode("0.00"), 2);
  EXPECT_EQ(builtIns.GetIDByFormatCode("[h]:mm:ss"), 46);
  // A code that is not built in gives -1, and so does "general" in lower case, so the lookup by
  // code is case-sensitive.
  EXPECT_EQ(builtIns.GetIDByFormatCode("0.000"), -1);
  EXPECT_EQ(builtIns.GetIDByFormatCode("general"), -1);
}

TEST(PredefinedFormats, Classes) {
  const TFormatSettingsScope scope(CommaSettings());
  const TwbFormats formats;
  const auto& builtIns = formats.PredefinedFormats();
  for (std::size_t i = 0; i < builtIns.Count(); ++i) {
    const TwbFormatHandle& h = *builtIns.Items(i);
    const int id = h.FormatCodeID();
    // Expected classes: id 0 is General, 49 is Text, 18 to 21 and 45 to 47 are Time, 14 to 17 and
    // 22 are Date, and every other id is Numeric.
    const TClass expected = id == 0                                            ? General
                            : id == 49                                         ? Text
                            : (id >= 18 && id <= 21) || (id >= 45 && id <= 47) ? Time
                            : (id >= 14 && id <= 17) || id == 22               ? Date
                                                                               : Numeric;
    EXPECT_EQ(Classify(h), expected) << id << " " << h.FormatCode();
  }
}

TEST(FormatHandles, AreInternedByCodeAndIdAndDieWithTheirLastReference) {
  TwbFormats formats;
  const std::size_t builtIns = formats.Count();
  {
    const TwbFormatRef a = formats.AddFormat("0.000", 164);
    // The same code with the same id returns the same handle. A different id or a different code
    // gives a new handle.
    EXPECT_EQ(formats.AddFormat("0.000", 164).Get(), a.Get());
    EXPECT_NE(formats.AddFormat("0.000", 165).Get(), a.Get());
    EXPECT_NE(formats.AddFormat("0.00 0", 164).Get(), a.Get());
    EXPECT_EQ(formats.AddFormat("0.00", 2).Get(),
              formats.PredefinedFormats().GetFormatHandleByID(2));
    // The refs created inside the EXPECT lines are temporaries and die at once, and "0.00" with id
    // 2 reuses the predefined handle. That leaves only a alive, which makes Count builtIns + 1.
    EXPECT_EQ(formats.Count(), builtIns + 1);
  }
  // Once a goes out of scope its handle is removed, and Count is back to the built-ins.
  EXPECT_EQ(formats.Count(), builtIns);
}

TEST(FormatHandles, ClassifyCustomCodesAndTreatInvalidOnesAsGeneral) {
  TwbFormats formats;
  // A code holding only quoted text is Numeric. Codes that mix a number or date section with
  // "0:00", and the empty code, fall back to General.
  const std::pair<const char*, TClass> cases[] = {
      {"dd/mm/yyyy", Date},          {"[h]:mm", Time},
      {"\"only text\"", Numeric},    {"0.00;0:00", General},
      {"dd/mm/yyyy;0:00", General},  {"@", Text},
      {"#,##0.00 \"lei\"", Numeric}, {"", General},
  };
  for (const auto& [code, expected] : cases)
    EXPECT_EQ(Classify(*formats.AddFormat(code, 170)), expected) << code;
}

TEST(FormatHandles, ParseOnceEvenWhenAskedFromTwoThreads) {
  TwbFormats formats;
  const TwbFormatRef h = formats.AddFormat("h:mm:ss", 180);
  const TwbNumberFormat* seen[2] = {};
  // Both threads call Formatter at the same time. Equal addresses mean both got one shared parsed
  // formatter, and a later call returns the same one.
  std::thread first([&] { seen[0] = &h->Formatter(); });
  std::thread second([&] { seen[1] = &h->Formatter(); });
  first.join();
  second.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(&h->Formatter(), seen[0]);
}

TEST(CurrencyFormats, FollowTheRegionalSymbolAndStayNumeric) {
  EXPECT_EQ(CurrencyFormatCode(7, CommaSettings()), "#,##0.00 \"lei\"_);-#,##0.00 \"lei\"");
  EXPECT_EQ(CurrencyFormatCode(6, PointSettings()), "\"$\"#,##0_);[Red](\"$\"#,##0)");
  EXPECT_EQ(CurrencyFormatCode(41, PointSettings()), "_(* #,##0_);_((* #,##0);_(* \"-\"_);_(@_)");
  // With CurrencyFormat 3 and NegCurrFormat 8, id 43 places the € after the number, and each time
  // it follows an underscore.
  TFormatSettings euro = PointSettings();
  euro.CurrencyString = "€";
  euro.CurrencyFormat = 3;
  euro.NegCurrFormat = 8;
  EXPECT_EQ(CurrencyFormatCode(43, euro),
            "_(* #,##0.00 _€_);_(-* #,##0.00 _€;_(* \"-\"?? _€_);_(@_)");
  // The symbols include a quote and "d", which look like format syntax. Across 16 negative
  // formats, CurrencyFormat cycles through 0 to 3, and each currency id must still classify as
  // Numeric.
  for (const char* symbol : {"$", "€", "lei", "\"", "d"})
    for (int negative = 0; negative < 16; ++negative) {
      TFormatSettings s = PointSettings();
      s.CurrencyString = symbol;
      s.NegCurrFormat = negative;
      s.CurrencyFormat = negative % 4;
      // The scope is declared before formats, so the predefined formats are built while s is
      // installed, and the previous settings come back at the end of each iteration.
      const TFormatSettingsScope scope(s);
      const TwbFormats formats;
      for (int id : {5, 6, 7, 8, 41, 42, 43, 44}) {
        const TwbFormatHandle& h = *formats.PredefinedFormats().GetFormatHandleByID(id);
        EXPECT_EQ(Classify(h), Numeric) << h.FormatCode();
      }
    }
}

TEST(ErrorCodes, Texts) {
  const char* texts[] = {"", "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
  for (int code = 0; code < 8; ++code)
    EXPECT_EQ(ErrorCodeText(code), texts[code]);
  // Codes outside 0 to 7, such as 8 or -1, give the empty text.
  EXPECT_EQ(ErrorCodeText(8), "");
  EXPECT_EQ(ErrorCodeText(-1), "");
  EXPECT_EQ(ErrorCodeText(ecNA), "#N/A");
}

} // namespace
} // namespace wv
