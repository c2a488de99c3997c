#pragma once
// The designator map of format codes: which roles a character can play. The map is the
// fixed English one; format codes are written in it whatever the user's regional settings.

#include "wbNumberFormatElements.h"

#include <cstdint>

namespace wv {

// The designator flags of a character (looked up in lower case); nfdNone for literal ones.
std::uint32_t DesignatorOf(char c);

// Where a character's flags combine several separator roles, the reading state picks one
// by its own order of preference.
enum TwbNumberFormatSeparatorPreference : std::uint8_t {
  nspDateTime, // start and date-time states
  nspNumeric,  // numeric and exponent states
  nspFraction, // text and fraction-denominator states
};

TwbNumberFormatDesignator ChooseSeparator(std::uint32_t flags,
                                          TwbNumberFormatSeparatorPreference preference);

} // namespace wv
