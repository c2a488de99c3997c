#include "ShortDateOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortDateOrder, DayOrYearFirstOnly) {
  const struct {
    const char* Pattern;
    bool Accepted;
  } cases[] = {
      {"dd.mm.yyyy", true},
      {"d/M/yyyy", true},
      {"yyyy-mm-dd", true},
      {"dd.MM.yy", true},
      {"ddd dd.mm.yyyy", true},
      {"'m' dd/mm/yyyy", true},
      {"M/d/yyyy", false},
      {"mm/dd/yyyy", false},
      {"yyyy/dd/mm", false},
      {"mm.yyyy", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wv::ShortDateIsDayOrYearFirst(c.Pattern), c.Accepted) << c.Pattern;
}

} // namespace
