#include "MarketplaceSettlements.h"

#include "DateTime.h"
#include "MarketplaceTimeZone.h"
#include "SettlementApiMapping.h"
#include "SettlementClient.h"

#include <charconv>

namespace wv {

namespace {

bool ReadNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

TDateTime DayValue(TCalendarDay day) {
  return EncodeDate(day.Year, day.Month, day.Day);
}

} // namespace

std::optional<TCalendarDay> ParseCalendarDay(std::string_view text) {
  TCalendarDay day;
  TDateTime ignored = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ReadNumber(text.substr(0, 4), day.Year) || !ReadNumber(text.substr(5, 2), day.Month) ||
      !ReadNumber(text.substr(8, 2), day.Day) ||
      !TryEncodeDate(day.Year, day.Month, day.Day, ignored))
    return std::nullopt;
  return day;
}

TMarketplaceDocument
FetchMarketplaceSettlements(const TMarketplaceCredentials& credentials, THttpTransport& transport,
                            TMarketplaceClock& clock, TCalendarDay from, TCalendarDay to,
                            const std::function<bool(const TSettlementProgress&)>& progress) {
  const TMarketplaceTimeZone zone(credentials.TimeZone);
  const TFormatSettings& settings = FormatSettings();
  const std::string name = "API " + FormatDateTime(settings.ShortDateFormat, DayValue(from)) + "-" +
                           FormatDateTime(settings.ShortDateFormat, DayValue(to));
  TSettlementClient client(credentials, transport, clock);
  const std::vector<TSettlementRecord> records =
      client.Fetch(zone.StartOfDay(from.Year, from.Month, from.Day),
                   zone.EndOfDay(to.Year, to.Month, to.Day), progress);
  return MarketplaceSettlementDocument(
      records, {zone, credentials.StoreFrontCode, credentials.SellerName, name});
}

} // namespace wv
