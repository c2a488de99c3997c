#include "MarketplaceTimeZone.h"

#include "Exception.h"

#include <date/tz.h>

#ifdef _WIN32
#include "NarrowPath.h"
#endif

namespace wv {

namespace {

// Reads the zone database at the first call. Windows has no zone files: the program's own
// lie in tzdata beside it, and the library opens them by narrow names.
void LoadZoneDatabase() {
#ifdef _WIN32
  static const bool installed = [] {
    date::set_install(NarrowPath(ProgramFolder() + L"\\tzdata"));
    return true;
  }();
  (void)installed;
#endif
  try {
    date::get_tzdb();
  } catch (const std::exception& error) {
    throw Exception(std::string("Fusurile orare nu se pot citi: ") + error.what());
  }
}

// Day 0 of TDateTime (30 December 1899) is this many days before 1 January 1970.
constexpr int UnixEpochSerial = 25569;
constexpr double MSecsPerDay = 86'400'000.0;

} // namespace

TMarketplaceTimeZone::TMarketplaceTimeZone(const std::string& name) {
  LoadZoneDatabase();
  try {
    FZone = date::locate_zone(name);
  } catch (const std::exception&) {
    throw Exception("Fusul orar \"" + name + "\" nu este cunoscut");
  }
}

TDateTime TMarketplaceTimeZone::LocalDateTime(std::int64_t epochMilliseconds) const {
  using namespace std::chrono;
  const date::sys_time<milliseconds> instant{milliseconds(epochMilliseconds)};
  const date::local_time<milliseconds> local = FZone->to_local(instant);
  const date::local_days day = date::floor<date::days>(local);
  const auto timeOfDay = local - day;
  return static_cast<double>(day.time_since_epoch().count() + UnixEpochSerial) +
         static_cast<double>(timeOfDay.count()) / MSecsPerDay;
}

namespace {

std::int64_t Instant(const date::time_zone& zone, date::local_days day) {
  const auto instant = zone.to_sys(day, date::choose::earliest);
  return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

date::local_days Day(int year, int month, int day) {
  const date::year_month_day ymd{date::year(year), date::month(static_cast<unsigned>(month)),
                                 date::day(static_cast<unsigned>(day))};
  if (!ymd.ok())
    throw Exception("Data " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                    std::to_string(day) + " nu exista");
  return date::local_days{ymd};
}

} // namespace

std::int64_t TMarketplaceTimeZone::StartOfDay(int year, int month, int day) const {
  return Instant(*FZone, Day(year, month, day));
}

std::int64_t TMarketplaceTimeZone::EndOfDay(int year, int month, int day) const {
  return Instant(*FZone, Day(year, month, day) + date::days(1)) - 1;
}

} // namespace wv
