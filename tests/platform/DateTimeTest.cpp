#include "DateTime.h"

#include "Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, SerialsCountDaysFromTheEndOf1899) {
  EXPECT_EQ(wv::EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(wv::EncodeDate(1899, 12, 31), 1);
  EXPECT_EQ(wv::EncodeDate(1900, 2, 28), 60);
  EXPECT_EQ(wv::EncodeDate(1900, 3, 1), 61);
  EXPECT_EQ(wv::EncodeDate(2023, 3, 15), 45000);
  EXPECT_EQ(wv::EncodeDate(9999, 12, 31), 2958465);
  EXPECT_THROW(wv::EncodeDate(2023, 2, 29), wv::EConvertError);
  EXPECT_THROW(wv::EncodeDate(0, 1, 1), wv::EConvertError);
}

TEST(DateTime, DecodeRoundsToTheMillisecondAndKeepsTimeOfNegativeDays) {
  const wv::TDateParts noon = wv::DecodeDateTime(45000.5);
  EXPECT_EQ(noon.Year, 2023);
  EXPECT_EQ(noon.Month, 3);
  EXPECT_EQ(noon.Day, 15);
  EXPECT_EQ(noon.Hour, 12);
  EXPECT_EQ(noon.DayOfWeek, 3); // Wednesday
  EXPECT_EQ(wv::DecodeDateTime(45000.0000001).Millisecond, 9);
  EXPECT_EQ(wv::DecodeDateTime(45000.000000001).Millisecond, 0);
  const wv::TDateParts before = wv::DecodeDateTime(-1.25);
  EXPECT_EQ(before.Day, 29);
  EXPECT_EQ(before.Hour, 6);
}

TEST(DateTime, FormatPatterns) {
  wv::TFormatSettings ro;
  ro.LongMonthNames[9] = "octombrie";
  const wv::TDateTime t = wv::EncodeDate(2025, 10, 1) + wv::EncodeTime(14, 5, 9, 7);
  const std::pair<const char*, const char*> cases[] = {
      {"yyyy-mm-dd hh:nn:ss", "2025-10-01 14:05:09"},
      {"dd.mm.yyyy", "01.10.2025"},
      {"d/m/yy", "1/10/25"},
      {"D MMMM YYYY", "1 octombrie 2025"},
      {"ddd dddd mmm", "Wed Wednesday Oct"},
      {"h:nn am/pm", "2:05 PM"},
      {"hh:nn:ss.zzz", "14:05:09.007"},
      {"\"day\" d", "day 1"},
  };
  for (const auto& [pattern, text] : cases)
    EXPECT_EQ(wv::FormatDateTime(pattern, t, ro), text) << pattern;
}

} // namespace
