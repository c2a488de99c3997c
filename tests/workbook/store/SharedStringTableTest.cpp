// The shared-string table: one entry per text and kind, entries that die with their last
// reference while the rest stay found, and entries that outlive their table.

#include "wbFonts.h"
#include "wbSharedStringTable.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace wv {
namespace {

std::string Text(std::size_t i) {
  return "text " + std::to_string(i);
}

struct TReleaseCase {
  const char* Name;
  std::size_t Step;  // every Step-th entry is released...
  std::size_t Start; // ...from this one on
  bool Backwards;    // in descending order
};

class SharedStringRelease : public testing::TestWithParam<TReleaseCase> {};

// Enough entries that runs of occupied slots are long and wrap around the end of the table.
TEST_P(SharedStringRelease, KeptEntriesStayFoundAndReleasedOnesComeBackNew) {
  constexpr std::size_t Count = 3000;
  const TReleaseCase& c = GetParam();
  TwbSharedStringTable table;
  std::vector<TwbSharedStringRef> held;
  for (std::size_t i = 0; i < Count; ++i)
    held.push_back(table.Add(Text(i)));
  std::vector<bool> released(Count, false);
  for (std::size_t n = c.Start; n < Count; n += c.Step) {
    const std::size_t i = c.Backwards ? Count - 1 - n : n;
    released[i] = true;
    held[i] = {};
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Count; ++i)
    kept += released[i] ? 0 : 1;
  EXPECT_EQ(table.Count(), kept);
  for (std::size_t i = 0; i < Count; ++i) {
    const TwbSharedStringRef again = table.Add(Text(i));
    ASSERT_EQ(again->Value(), Text(i));
    if (!released[i]) {
      ASSERT_EQ(again.Get(), held[i].Get()) << i;
    }
  }
  EXPECT_EQ(table.Count(), kept);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SharedStringRelease,
                         testing::Values(TReleaseCase{"EveryOther", 2, 0, false},
                                         TReleaseCase{"EveryThirdBackwards", 3, 1, true},
                                         TReleaseCase{"AllButTheFirst", 1, 1, false},
                                         TReleaseCase{"AllBackwards", 1, 0, true}),
                         [](const testing::TestParamInfo<TReleaseCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(SharedStrings, ARichTextIsNeverThePlainOneOfTheSameText) {
  TwbSharedStringTable table;
  const TwbSharedStringRef plain = table.Add("Ab");
  const TwbSharedStringRef rich = table.Add("Ab", {{1, {}}});
  EXPECT_NE(rich.Get(), plain.Get());
  EXPECT_EQ(rich->Value(), "Ab");
  EXPECT_NE(dynamic_cast<const TwbFormattedSharedString*>(rich.Get()), nullptr);
  EXPECT_EQ(table.Add("Ab", {{1, {}}}).Get(), rich.Get());
  EXPECT_NE(table.Add("Ab", {{2, {}}}).Get(), rich.Get());
  EXPECT_EQ(table.Add("Ab", {}).Get(), plain.Get());
  // The text is kept whole: empty, or with a zero byte inside.
  const TwbSharedStringRef empty = table.Add("");
  const TwbSharedStringRef zero = table.Add(std::string("A\0b", 3));
  EXPECT_EQ(empty->Value(), "");
  EXPECT_EQ(zero->Value(), std::string("A\0b", 3));
  EXPECT_NE(zero.Get(), table.Add("A").Get());
  EXPECT_EQ(table.Count(), 4u);
}

TEST(SharedStrings, EntriesStillHeldOutliveTheirTable) {
  auto table = std::make_unique<TwbSharedStringTable>();
  table->Reserve(100000);
  const TwbSharedStringRef plain = table->Add(std::string(100, 'p'));
  const TwbSharedStringRef rich = table->Add("r", {{1, {}}});
  // Longer than a block shares with other entries.
  const TwbSharedStringRef large = table->Add(std::string(100 << 10, 'L'));
  // Enough entries after them that they are no longer in the block being filled.
  for (int i = 0; i < 5000; ++i)
    table->Add(std::to_string(i));
  table.reset();
  EXPECT_FALSE(plain->IsInterned());
  EXPECT_EQ(plain->Value(), std::string(100, 'p'));
  EXPECT_EQ(rich->Value(), "r");
  EXPECT_EQ(large->Value(), std::string(100 << 10, 'L'));
}

// Entries of the sizes around the arena's blocks (the first and the next ones, a whole huge
// page, half of one), each first in a table and then after small ones, keep their texts.
TEST(SharedStrings, EntriesOfEveryBlockSizeKeepTheirTexts) {
  for (const std::size_t size :
       {std::size_t{16} << 10, std::size_t{40} << 10, std::size_t{64} << 10,
        (std::size_t{1} << 20) - 40, std::size_t{1} << 20, (std::size_t{2} << 20) - 20,
        std::size_t{3} << 20})
    for (const std::size_t smallBefore : {0, 1, 700}) {
      SCOPED_TRACE(std::to_string(size) + " after " + std::to_string(smallBefore));
      TwbSharedStringTable table;
      std::vector<TwbSharedStringRef> entries;
      for (std::size_t i = 0; i < smallBefore; ++i)
        entries.push_back(table.Add(Text(i)));
      const TwbSharedStringRef large = table.Add(std::string(size, 'L'));
      const TwbSharedStringRef next = table.Add(std::string(size / 2, 'N'));
      EXPECT_EQ(large->Value(), std::string(size, 'L'));
      EXPECT_EQ(next->Value(), std::string(size / 2, 'N'));
      for (std::size_t i = 0; i < smallBefore; ++i)
        EXPECT_EQ(entries[i]->Value(), Text(i));
    }
}

} // namespace
} // namespace wv
