#include "MarketplaceSettlements.h"

#include "DateTime.h"
#include "FormatSettings.h"
#include "MarketplaceTimeZone.h"
#include "SettlementApiMapping.h"
#include "SettlementClient.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <set>

namespace wv {

namespace {

// The services refuse a range of 15 days; 14 calendar days stay under it even when the
// clocks go back within them.
constexpr int WindowDays = 14;

struct TDayWindow {
  TCalendarDay First, Last;
};

// Windows of at most WindowDays days that hold every one of `days` (in order) and no day
// before the first or after the last of them.
std::vector<TDayWindow> WindowsOfDays(const std::vector<TCalendarDay>& days) {
  std::vector<TDayWindow> windows;
  for (const TCalendarDay day : days) {
    if (!windows.empty() && day <= windows.back().Last)
      continue;
    if (!windows.empty() && day < AddDays(windows.back().First, WindowDays)) {
      windows.back().Last = day;
      continue;
    }
    windows.push_back({day, day});
  }
  return windows;
}

std::vector<TDayWindow> RangeWindows(TCalendarDay from, TCalendarDay to) {
  std::vector<TDayWindow> windows;
  for (TCalendarDay first = from; first <= to; first = AddDays(first, WindowDays))
    windows.push_back({first, std::min(to, AddDays(first, WindowDays - 1))});
  return windows;
}

// A record's member as text: a string as it is, a number as its digits; empty for none.
std::string MemberText(const nlohmann::json& item, const char* name) {
  const auto it = item.find(name);
  if (it == item.end() || it->is_null())
    return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// The `index`th (from 0) of `count` lists of a stage, before its type and page are known.
TSettlementProgress Where(TFetchStage stage, std::size_t index, std::size_t count) {
  TSettlementProgress where;
  where.Stage = stage;
  where.Window = static_cast<int>(index) + 1;
  where.Windows = static_cast<int>(count);
  return where;
}

// One fetch: the parts it fills, what it asked, and what the storefront turned out to serve.
class TFetchRun {
public:
  TFetchRun(const TMarketplaceCredentials& credentials, THttpTransport& transport,
            TMarketplaceClock& clock, const TMarketplaceTimeZone& zone,
            const TMarketplaceFetchPlan& plan,
            const std::function<bool(const TSettlementProgress&)>& progress)
      : FStoreFront(credentials.StoreFrontCode), FClient(credentials, transport, clock),
        FZone(zone), FPlan(plan), FProgress(progress), FNotServed(plan.NotServed) {}

  // Every type of each window (the payout records only when `payouts`).
  void Days(const std::vector<TDayWindow>& windows, TFetchStage stage, bool payouts) {
    for (std::size_t w = 0; w < windows.size(); ++w) {
      const TDayWindow window = windows[w];
      const TRequestScope scope{
          FZone.StartOfDay(window.First.Year, window.First.Month, window.First.Day),
          FZone.EndOfDay(window.Last.Year, window.Last.Month, window.Last.Day),
          {}};
      for (const TFetchedType& type : FetchedTypes)
        if (payouts || type.Settlement())
          Ask(
              type, scope, Where(stage, w, windows.size()),
              [&](nlohmann::json& row) {
                row["deLa"] = CalendarDayText(window.First);
                row["panaLa"] = CalendarDayText(window.Last);
              },
              [&] {
                return std::string(type.Name) + " " + ShortDayText(window.First) + "-" +
                       ShortDayText(window.Last);
              });
    }
  }

  // The lines of each payment order the fetch brought that no earlier fetch asked about;
  // false when the storefront refuses the filter.
  bool PaymentOrders() {
    // In the order the marketplace gave them, each once however many records name it.
    std::vector<std::string> orders;
    std::set<std::string> listed;
    for (const TSettlementRecord& record : FPayouts.Records) {
      if (record.TransactionType != "PaymentOrder")
        continue;
      std::string order = MemberText(record.Item, "paymentOrderId");
      if (order.empty())
        order = MemberText(record.Item, "id");
      if (!order.empty() && !FPlan.PaymentOrdersFetched.contains(order) &&
          listed.insert(order).second)
        orders.push_back(order);
    }
    bool asked = false;
    for (std::size_t o = 0; o < orders.size(); ++o)
      for (const TFetchedType& type : FetchedTypes) {
        if (!type.Settlement() || !Wanted(type) || FLines.Failure)
          continue;
        const TSettlementProgress where = Where(TFetchStage::PaymentOrders, o, orders.size());
        const TTypeAnswer answer = Ask(
            type, {0, 0, orders[o]}, where,
            [&](nlohmann::json& row) { row["ordinPlata"] = orders[o]; }, {}, !asked);
        if (answer == TTypeAnswer::Refused && !asked)
          return false;
        asked = true;
      }
    return true;
  }

  bool PayoutsFetched() const { return !FPayouts.Failure; }

  TMarketplaceDocument Document(const TMarketplaceDocumentContext& context) {
    TMarketplaceDocument document;
    if (FLines.Failure)
      document.LinesFailure = FLines.Failure;
    else
      try {
        const TMarketplaceDocument lines =
            MarketplaceSettlementDocument(LatestOfEach(FLines.Records), context);
        document.Text = lines.Text;
        document.Keys = lines.Keys;
        document.LinePayouts = lines.LinePayouts;
        document.LineFetches = FLines.Fetches.dump();
      } catch (const EMarketplaceError& error) {
        document.LinesFailure = error.Message();
      }
    if (FPayouts.Failure)
      document.PayoutsFailure = FPayouts.Failure;
    else
      try {
        document.Payouts = MarketplaceSettlementDocument(FPayouts.Records, context).Payouts;
        document.PayoutFetches = FPayouts.Fetches.dump();
      } catch (const EMarketplaceError& error) {
        document.PayoutsFailure = error.Message();
      }
    for (const TFetchedType& type : FetchedTypes)
      if (type.SpellingOf.empty() && FNotServed.contains(std::string(type.Name)) &&
          !ServedAsSpelling(type.Name))
        document.NotServed.emplace_back(type.Name);
    document.Unanswered = FUnanswered;
    return document;
  }

private:
  struct TPart {
    std::vector<TSettlementRecord> Records;
    nlohmann::json Fetches = nlohmann::json::array();
    std::optional<std::string> Failure;
  };

  // Not known as refused; another spelling only where the storefront refuses the usual one.
  bool Wanted(const TFetchedType& type) const {
    return !FNotServed.contains(std::string(type.Name)) &&
           (type.SpellingOf.empty() || FNotServed.contains(std::string(type.SpellingOf)));
  }

  bool ServedAsSpelling(std::string_view name) const {
    return std::any_of(
        std::begin(FetchedTypes), std::end(FetchedTypes), [&](const TFetchedType& type) {
          return type.SpellingOf == name && !FNotServed.contains(std::string(type.Name));
        });
  }

  // One type in one scope, into its part, with the row of what was asked. `filterFirst`: the
  // first request by payment order, whose refusal refuses the filter, not the type.
  TTypeAnswer Ask(const TFetchedType& type, const TRequestScope& scope, TSettlementProgress where,
                  const std::function<void(nlohmann::json&)>& asked,
                  const std::function<std::string()>& named, bool filterFirst = false) {
    TPart& part = type.Settlement() ? FLines : FPayouts;
    if (part.Failure || !Wanted(type))
      return TTypeAnswer::Records;
    const bool byOrder = !scope.PaymentOrder.empty();
    const bool first = byOrder ? filterFirst : !FAsked.contains(std::string(type.Name));
    where.TransactionType = type.Name;
    TTypeAnswer answer = TTypeAnswer::Records;
    try {
      answer = FClient.FetchType(type, scope, first, part.Records, [&](int page, int pages) {
        if (!FProgress)
          return true;
        where.Page = page;
        where.Pages = pages;
        where.Lines = FLines.Records.size();
        return FProgress(where);
      });
    } catch (const EMarketplaceAccessError&) {
      throw;
    } catch (const EMarketplaceError& error) {
      part.Failure = error.Message();
      return answer;
    }
    if (byOrder && answer == TTypeAnswer::Refused)
      return answer;
    FAsked.insert(std::string(type.Name));
    if (answer == TTypeAnswer::Refused)
      FNotServed.insert(std::string(type.Name));
    if (answer == TTypeAnswer::ServerError)
      FUnanswered.push_back(named());
    nlohmann::json row = {{"magazin", FStoreFront},
                          {"tip", type.Name},
                          {"rezultat", answer == TTypeAnswer::Records   ? "primit"
                                       : answer == TTypeAnswer::Refused ? "neservit"
                                                                        : "eroare_server"}};
    asked(row);
    part.Fetches.push_back(std::move(row));
    return answer;
  }

  // A line asked for twice (by its day and by its payment order) as it came last: the
  // marketplace's latest word.
  static std::vector<TSettlementRecord> LatestOfEach(std::vector<TSettlementRecord> records) {
    std::map<std::pair<std::string_view, std::string>, std::size_t> last;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (const std::string id = MemberText(records[i].Item, "id"); !id.empty())
        last[{records[i].TransactionType, id}] = i;
    std::vector<TSettlementRecord> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::string id = MemberText(records[i].Item, "id");
      if (id.empty() || last.at({records[i].TransactionType, id}) == i)
        kept.push_back(std::move(records[i]));
    }
    return kept;
  }

  const std::string FStoreFront;
  TSettlementClient FClient;
  const TMarketplaceTimeZone& FZone;
  const TMarketplaceFetchPlan& FPlan;
  const std::function<bool(const TSettlementProgress&)>& FProgress;
  std::set<std::string> FNotServed;
  std::set<std::string> FAsked; // the types asked for at least once in this fetch
  std::vector<std::string> FUnanswered;
  TPart FLines, FPayouts;
};

} // namespace

TMarketplaceDocument
FetchMarketplaceSettlements(const TMarketplaceCredentials& credentials, THttpTransport& transport,
                            TMarketplaceClock& clock, TCalendarDay from, TCalendarDay to,
                            const TMarketplaceFetchPlan& plan,
                            const std::function<bool(const TSettlementProgress&)>& progress) {
  if (to < from)
    throw EMarketplaceError("Data de inceput este dupa data de sfarsit");
  const TMarketplaceTimeZone zone(credentials.TimeZone);
  const std::string name = "API " + ShortDayText(from) + "-" + ShortDayText(to);
  TFetchRun run(credentials, transport, clock, zone, plan, progress);
  run.Days(RangeWindows(from, to), TFetchStage::Days, true);
  if (run.PayoutsFetched() && !run.PaymentOrders()) {
    std::vector<TCalendarDay> unpaid;
    std::copy_if(plan.AwaitingPayment.begin(), plan.AwaitingPayment.end(),
                 std::back_inserter(unpaid), [from](TCalendarDay day) { return day < from; });
    std::sort(unpaid.begin(), unpaid.end());
    run.Days(WindowsOfDays(unpaid), TFetchStage::UnpaidDays, false);
  }
  return run.Document({zone, credentials.StoreFrontCode, credentials.SellerName, name});
}

} // namespace wv
