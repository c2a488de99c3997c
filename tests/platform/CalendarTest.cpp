#include "Calendar.h"

#include <gtest/gtest.h>

namespace {

using wv::TCalendarDay;

TEST(Calendar, ReadsOnlyWholeDaysThatExist) {
  struct TCase {
    const char* Text;
    std::optional<TCalendarDay> Day;
  } const cases[] = {
      {"2025-10-01", TCalendarDay{2025, 10, 1}},
      {"2024-02-29", TCalendarDay{2024, 2, 29}},
      {"2025-02-29", std::nullopt},
      {"2025-13-01", std::nullopt},
      {"2025-1-01", std::nullopt},
      {"2025-10-01 ", std::nullopt},
      {"2025/10/01", std::nullopt},
      {"-025-10-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(wv::ParseCalendarDay(c.Text), c.Day) << c.Text;
  EXPECT_EQ(wv::CalendarDayText({2025, 3, 7}), "2025-03-07");
}

// A time never moves a day to the next, and counting days crosses months, years and the
// leap day.
TEST(Calendar, DaysOfTimesAndDaysCounted) {
  EXPECT_EQ(wv::CalendarDayOf(wv::EncodeDate(2025, 10, 31) + wv::EncodeTime(23, 59, 59, 0)),
            (TCalendarDay{2025, 10, 31}));
  EXPECT_EQ(wv::CalendarDayOf(wv::DayStart({1899, 12, 29}) - 0.5), (TCalendarDay{1899, 12, 29}));
  EXPECT_EQ(wv::AddDays({2024, 2, 28}, 1), (TCalendarDay{2024, 2, 29}));
  EXPECT_EQ(wv::AddDays({2025, 1, 1}, -1), (TCalendarDay{2024, 12, 31}));
  EXPECT_EQ(wv::AddDays({2025, 10, 1}, 30), (TCalendarDay{2025, 10, 31}));
  EXPECT_LT((TCalendarDay{2025, 9, 30}), (TCalendarDay{2025, 10, 1}));
}

} // namespace
