#include "WideText.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

// wchar_t holds UTF-16 on Windows: letters beyond the first plane come as surrogate pairs.
TEST(WideText, Utf16BecomesUtf8) {
  const struct {
    const wchar_t* Wide;
    const char8_t* Utf8;
  } cases[] = {{L"", u8""},
               {L"ZudVorun.json", u8"ZudVorun.json"},
               {L"\u00CEncas\u0103ri \u015Eubat \u021Ber \u011F", u8"Încasări Şubat țer ğ"},
               {L"\U0001F600", u8"\U0001F600"}};
  for (const auto& c : cases) {
    const std::u8string want(c.Utf8);
    EXPECT_EQ(Utf8FromWide(c.Wide), std::string(want.begin(), want.end()));
  }
}

} // namespace
} // namespace wv
