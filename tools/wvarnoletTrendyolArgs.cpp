#include "wvarnoletTrendyolArgs.h"

#include "Calendar.h"
#include "ToolCommandLine.h"

#include <charconv>
#include <utility>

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
  --version      prints the program's version

Progress goes to the standard error. A failure prints its message there and exits with
status 1; a wrong call prints what is wrong and this text there and exits with status 2.
Options are given as "--option VALUE" or "--option=VALUE", before or after the command.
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

TTrendyolToolCall ParseTrendyolArguments(const std::vector<std::string>& args, TCalendarDay today) {
  const TToolArguments read = ReadToolArguments(args, {"--from", "--to", "--days"});
  TTrendyolToolCall call;
  const auto wrong = [&call](std::string error) {
    call.Action = TToolAction::Wrong;
    call.Error = std::move(error);
    return call;
  };
  call.Action = read.Action;
  call.Error = read.Error;
  if (read.Action != TToolAction::Run)
    return call;
  if (read.Operands.empty())
    return wrong("este necesara o comanda: settlements sau import");
  const std::string& command = read.Operands[0];
  if (command != "settlements" && command != "import")
    return wrong("comanda necunoscuta: " + command);
  if (read.Operands.size() > 1)
    return wrong("argument in plus: " + read.Operands[1]);
  call.Command = command == "import" ? TTrendyolToolCall::Import : TTrendyolToolCall::Settlements;
  std::optional<TCalendarDay> from, to;
  for (const auto& [option, day] : {std::pair{"--from", &from}, std::pair{"--to", &to}})
    if (const std::optional<std::string> value = read.Option(option))
      if (!(*day = ParseCalendarDay(*value)))
        return wrong(std::string(option) + " cere o zi scrisa YYYY-MM-DD, nu \"" + *value + "\"");
  std::optional<int> days;
  if (const std::optional<std::string> value = read.Option("--days"))
    if (!(days = ReadDays(*value)))
      return wrong("--days cere un numar de zile de la 1 la " + std::to_string(MaxDays) +
                   ", nu \"" + *value + "\"");
  if (days && !from && !to) {
    call.From = AddDays(today, 1 - *days);
    call.To = today;
  } else if (from && to && !days) {
    call.From = *from;
    call.To = *to;
  } else {
    return wrong("se dau fie --from si --to, fie --days");
  }
  return call;
}

} // namespace wv
