#include "MarketplaceSettlementImport.h"
#include "PgQuery.h"

namespace wv {

namespace {

// A refusal is remembered this long: a storefront may start serving a type.
constexpr const char* NotServedFor = "30 days";
// A line whose estimated payment date is this far behind the last day fetched is no longer
// awaited; the reconciliation shows it unpaid.
constexpr const char* AwaitedFor = "60 days";
// The marketplace pays in the week a line falls due, so a line due a week after the last day
// fetched may be paid already.
constexpr const char* PaidAhead = "7 days";

} // namespace

TMarketplaceFetchPlan ReadMarketplaceFetchPlan(TPgConnection& conZud, const std::string& storeFront,
                                               TCalendarDay from, TCalendarDay to) {
  TMarketplaceFetchPlan plan;
  TPgQuery notServed(conZud, std::string("select tip from (select distinct on (tip) tip, rezultat, "
                                         "preluat_la from trendyol_preluari where magazin = "
                                         ":magazin and ordin_plata is null "
                                         "order by tip, preluat_la desc, id desc) t "
                                         "where rezultat = 'neservit' and preluat_la > "
                                         "localtimestamp - interval '") +
                                 NotServedFor + "'");
  notServed.Open({{"magazin", storeFront}});
  for (; !notServed.Eof(); notServed.Next())
    plan.NotServed.insert(notServed.FieldByName("tip").AsString());

  TPgQuery orders(conZud, "select distinct ordin_plata from trendyol_preluari "
                          "where magazin = :magazin and ordin_plata is not null "
                          "and rezultat = 'primit'");
  orders.Open({{"magazin", storeFront}});
  for (; !orders.Eof(); orders.Next())
    plan.PaymentOrdersFetched.insert(orders.FieldByName("ordin_plata").AsString());

  TPgQuery awaiting(
      conZud,
      std::string("select distinct to_char(l.transaction_date, 'YYYY-MM-DD') as zi "
                  "from log_incasari_trendyol l "
                  "join log_incasari_trendyol_api a on a.transaction_date = l.transaction_date "
                  "                                and a.transaction_no = l.transaction_no "
                  "left join log_incasari_trendyol_plata p "
                  "  on p.transaction_date = l.transaction_date "
                  " and p.transaction_no = l.transaction_no "
                  "where p.payment_order_id is null "
                  "  and l.transaction_date < cast(:de_la as date) "
                  "  and coalesce(l.payment_date, l.transaction_date) >= "
                  "      cast(:pana_la as date) - interval '") +
          AwaitedFor +
          "' "
          "  and coalesce(l.payment_date, l.transaction_date) < "
          "      cast(:pana_la as date) + 1 + interval '" +
          PaidAhead + "' order by 1");
  awaiting.Open({{"de_la", CalendarDayText(from)}, {"pana_la", CalendarDayText(to)}});
  for (; !awaiting.Eof(); awaiting.Next())
    if (const auto day = ParseCalendarDay(awaiting.FieldByName("zi").AsString()))
      plan.AwaitingPayment.push_back(*day);
  return plan;
}

} // namespace wv
