#include "ShortDateInput.h"

#include <gtest/gtest.h>

namespace {

struct TypedDate {
  const char* pattern;
  const char* text;
  int year, month, day; // 0: not a date
};

class ShortDateInput : public testing::TestWithParam<TypedDate> {};

TEST_P(ShortDateInput, ReadsTheFieldsInThePatternsOrder) {
  wv::TFormatSettings settings;
  settings.ShortDateFormat = GetParam().pattern;
  const std::optional<wv::TDateTime> date = wv::TryReadShortDate(GetParam().text, settings);
  if (GetParam().year == 0) {
    EXPECT_FALSE(date.has_value()) << wv::FormatDateTime("yyyy-mm-dd", date.value_or(0));
    return;
  }
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(*date, wv::EncodeDate(GetParam().year, GetParam().month, GetParam().day));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShortDateInput,
    testing::Values(TypedDate{"dd.mm.yyyy", "20.11.2026", 2026, 11, 20},
                    TypedDate{"dd.mm.yyyy", " 1.2.26 ", 2026, 2, 1},
                    TypedDate{"d/m/yyyy", "20/11/2026", 2026, 11, 20},
                    TypedDate{"m/d/yyyy", "11/20/2026", 2026, 11, 20},
                    TypedDate{"yyyy-mm-dd", "2026-11-20", 2026, 11, 20},
                    TypedDate{"'Data:' dd.mm.yyyy", "20.11.2026", 2026, 11, 20},
                    TypedDate{"dddd dd-mmm-yyyy", "Fri 20-nov-2026", 2026, 11, 20},
                    TypedDate{"dd-mmm-yyyy", "20-November-2026", 2026, 11, 20},
                    TypedDate{"dd.mm.yyyy", "", 0, 0, 0}, TypedDate{"dd.mm.yyyy", "20.11", 0, 0, 0},
                    TypedDate{"dd.mm.yyyy", "20.11.2026.1", 0, 0, 0},
                    TypedDate{"dd.mm.yyyy", "31.02.2026", 0, 0, 0},
                    TypedDate{"dd.mm.yyyy", "20.13.2026", 0, 0, 0},
                    TypedDate{"dd.mm.yyyy", "20.11.99999999999999999999", 0, 0, 0},
                    TypedDate{"dd-mmm-yyyy", "20-Nov-11-2026", 0, 0, 0}));

// What a date box takes while the user types: whole dates, the beginnings of dates, and
// nothing no more typing makes a date.
TEST(ShortDateTyping, TakesTheBeginningOfADateAndRefusesWhatNoTypingMends) {
  using wv::TShortDateTyping;
  struct TCase {
    const char* Pattern;
    const char* Text;
    TShortDateTyping Expected;
  };
  const TCase cases[] = {
      {"dd.mm.yyyy", "", TShortDateTyping::Whole},
      {"dd.mm.yyyy", "20.11.2026", TShortDateTyping::Whole},
      {"dd.mm.yyyy", "20.1", TShortDateTyping::Partial},
      {"dd.mm.yyyy", "31.02.2026", TShortDateTyping::Partial},
      {"dd.mm.yyyy", "01.1101.2026", TShortDateTyping::Wrong},
      {"dd.mm.yyyy", "20.11.20261", TShortDateTyping::Wrong},
      {"dd.mm.yyyy", "20.11.2026.1", TShortDateTyping::Wrong},
      {"dd.mm.yyyy", "2x.11.2026", TShortDateTyping::Wrong},
      {"yyyy-mm-dd", "2026-1", TShortDateTyping::Partial},
      {"yyyy-mm-dd", "202611", TShortDateTyping::Wrong},
      {"dd-mmm-yyyy", "20-Nov", TShortDateTyping::Partial},
      {"dd-mm-yyyy", "20-Nov", TShortDateTyping::Wrong},
      {"dddd dd-mmm-yyyy", "Fri 20-nov-2026", TShortDateTyping::Whole},
      {"dd.mm.yyyy", "x20.11.2026", TShortDateTyping::Wrong},
  };
  for (const TCase& c : cases) {
    wv::TFormatSettings settings;
    settings.ShortDateFormat = c.Pattern;
    EXPECT_EQ(wv::ShortDateTyping(c.Text, settings), c.Expected) << c.Pattern << " " << c.Text;
  }
}

} // namespace
