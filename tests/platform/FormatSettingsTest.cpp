#include "FormatSettings.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

TEST(FormatSettings, WindowsPatternsBecomeOurs) {
  const struct {
    const char* Windows;
    bool IsTime;
    const char* Ours;
  } cases[] = {
      {"h:mm:ss tt", true, "h:nn:ss am/pm"},
      {"tt h:mm:ss", true, "am/pm h:nn:ss"},
      {"HH:mm:ss", true, "hh:nn:ss"},
      {"H 'h' mm 'min'", true, "h 'h' nn 'min'"},
      {"dd.MM.yyyy", false, "dd.mm.yyyy"},
      {"M/d/yyyy", false, "m/d/yyyy"},
      {"dddd, d MMMM 'de' yyyy", false, "dddd, d mmmm 'de' yyyy"},
      {"'Month' M", false, "'Month' m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatternFromWindows(c.Windows, c.IsTime), c.Ours) << c.Windows;
}

} // namespace
} // namespace wv
