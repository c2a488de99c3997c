#pragma once
// The marketplace gives instants (milliseconds since 1970 UTC); the settlement log keeps
// wall-clock date-times. This converts between the two in one IANA time zone, from the
// system's time-zone database (the C++20 zone support, which libstdc++ 12 lacks, from the
// library it was standardised from).

#include "DateTime.h"

#include <cstdint>
#include <string>

namespace date {
class time_zone;
}

namespace wv {

class TMarketplaceTimeZone {
public:
  // Fails with a message naming the zone when the database does not know it.
  explicit TMarketplaceTimeZone(const std::string& name);

  // The wall-clock date-time of an instant, as a day count with the time of day.
  TDateTime LocalDateTime(std::int64_t epochMilliseconds) const;

  // The instant at which a calendar day begins (its first existing minute when the day
  // starts inside a daylight-saving gap).
  std::int64_t StartOfDay(int year, int month, int day) const;
  // The last millisecond of a calendar day.
  std::int64_t EndOfDay(int year, int month, int day) const;

private:
  const date::time_zone* FZone;
};

} // namespace wv
