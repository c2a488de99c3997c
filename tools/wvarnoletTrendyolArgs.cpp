#include "wvarnoletTrendyolArgs.h"

#include "Calendar.h"

#include <charconv>

namespace wv {

const char* const TrendyolUsage =
    R"(usage: wvarnolet-trendyol settlements|import (--from YYYY-MM-DD --to YYYY-MM-DD | --days N)
       wvarnolet-trendyol --help

Takes the Sale and Return lines of a range of days (in the seller's time zone) from the
marketplace's seller API, as the import window's "Preluare din Trendyol" does.

  settlements  prints the settlement document an import would store; the access comes
               from WV_TRENDYOL_SELLER_ID, WV_TRENDYOL_API_KEY, WV_TRENDYOL_API_SECRET and
               WV_TRENDYOL_SELLER_NAME (required), WV_TRENDYOL_STOREFRONT (RO),
               WV_TRENDYOL_TIME_ZONE (Europe/Istanbul) and WV_TRENDYOL_URL (the production
               gateway)
  import       stores the lines in the company database, through the same checks and log
               function as the window, and prints the new lines, the lines already in the
               log and those of them filled in; the database comes from the PostgreSQL
               environment (PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD or the password
               file, or PGSERVICE and a service file), the access from its trendyol_api_cont

  --from, --to   the first and the last day
  --days N       the last N days, today included (1 to 3660)
  -h, --help     prints this text

Progress goes to the standard error. A failure prints its message there and exits with
status 1; a wrong call prints this text there and exits with status 2.
)";

namespace {

constexpr int MaxDays = 3660;

std::optional<int> ReadDays(const std::string& text) {
  int days = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  if (error != std::errc() || end != text.data() + text.size() || days < 1 || days > MaxDays)
    return std::nullopt;
  return days;
}

} // namespace

std::optional<TTrendyolToolCall> ParseTrendyolArguments(const std::vector<std::string>& args,
                                                        TCalendarDay today) {
  TTrendyolToolCall call;
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
    return call;
  if (args.empty() || (args[0] != "settlements" && args[0] != "import") || args.size() % 2 == 0)
    return std::nullopt;
  call.Command = args[0] == "import" ? TTrendyolToolCall::Import : TTrendyolToolCall::Settlements;
  std::optional<TCalendarDay> from, to;
  std::optional<int> days;
  // Each option once, each with a value that reads.
  for (std::size_t i = 1; i < args.size(); i += 2) {
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    bool read = false;
    if (option == "--from" && !from)
      read = (from = ParseCalendarDay(value)).has_value();
    else if (option == "--to" && !to)
      read = (to = ParseCalendarDay(value)).has_value();
    else if (option == "--days" && !days)
      read = (days = ReadDays(value)).has_value();
    if (!read)
      return std::nullopt;
  }
  if (days && !from && !to) {
    call.From = AddDays(today, 1 - *days);
    call.To = today;
  } else if (from && to && !days) {
    call.From = *from;
    call.To = *to;
  } else {
    return std::nullopt;
  }
  return call;
}

} // namespace wv
