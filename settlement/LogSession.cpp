#include "LogSession.h"

#include "Exception.h"

namespace wv {

std::string LogStatement() {
  return R"(select log_incasari_trendyol.*,
       cmd.data_doc  as data_cmd,
       cmd.tip_doc   as tip_cmd,
       cmd.nr_doc    as nr_cmd,

       fact.data_doc as data_fact,
       fact.tip_doc  as tip_fact,
       fact.nr_doc   as nr_fact,
       fact.val_mon  as val_fact,
       fact.moneda   as moneda_fact,

       ch.data_doc   as data_ch,
       ch.tip_doc    as tip_ch,
       ch.nr_doc     as nr_ch,

       doc_fin.val_fin as val_ch_repartizata,
       view_doc_com_rest_curent.rest_mon_com as rest_de_incasat
from log_incasari_trendyol left outer join doc as cmd on cast(log_incasari_trendyol.order_date as date) = cmd.data_doc
                                                     and cmd.tip_doc                                    = 'Cmd_C'
                                                     and log_incasari_trendyol.order_number             = cmd.nr_doc
                           left outer join lateral (select * from doc where tip_doc in ('FactCI', 'FactCE')
                                                                        and case when log_incasari_trendyol.transaction_type = 'Sale'   then val_mon >= 0
                                                                                 when log_incasari_trendyol.transaction_type = 'Return' then val_mon <  0
                                                                            end
                                                                        and data_doc_baza = cast(log_incasari_trendyol.order_date as date)
                                                                        and tip_doc_baza  = 'Cmd_C'
                                                                        and nr_doc_baza   = log_incasari_trendyol.order_number
                                                    order by data_doc desc,
                                                             tip_doc desc,
                                                             nr_doc desc
                                                    limit 1
                                                   ) as fact on true
                           left outer join doc as ch on cast(log_incasari_trendyol.payment_date as date) = ch.data_doc
                                                    and case when log_incasari_trendyol.transaction_type = 'Sale'   then 'Ch_INC'
                                                             when log_incasari_trendyol.transaction_type = 'Return' then 'Ch_PL'
                                                        end = ch.tip_doc
                                                    and right(log_incasari_trendyol.transaction_no, 15) = ch.nr_doc
                           left outer join doc_fin on fact.data_doc = doc_fin.data_doc_com
                                                  and fact.tip_doc  = doc_fin.tip_doc_com
                                                  and fact.nr_doc   = doc_fin.nr_doc_com
                                                  and ch.data_doc   = doc_fin.data_doc_fin
                                                  and ch.tip_doc    = doc_fin.tip_doc_fin
                                                  and ch.nr_doc     = doc_fin.nr_doc_fin
                           left outer join view_doc_com_rest_curent on fact.data_doc = view_doc_com_rest_curent.data_doc
                                                                   and fact.tip_doc  = view_doc_com_rest_curent.tip_doc
                                                                   and fact.nr_doc   = view_doc_com_rest_curent.nr_doc
where transaction_date >= :pDataIncep
order by transaction_date,
         transaction_no)";
}

TLogSession::TLogSession(TPgConnection& conZud, TLogView view)
    : FQuery(conZud, LogStatement()), FView(std::move(view)) {
  FQuery.ParamByName("pDataIncep").SetDataType(TPgType::Date);
}

void TLogSession::SetDataIncep(TCalendarDay day) {
  FQuery.ParamByName("pDataIncep").SetAsDate(DayStart(day));
}

void TLogSession::RequireRead() const {
  if (!FRead)
    throw Exception("Apasati butonul \"Cauta\"");
}

void TLogSession::Read() {
  FQuery.Close();
  try {
    FQuery.Open();
    FView.ShowRows(FQuery);
  } catch (...) {
    FQuery.Close();
    throw;
  }
  FQuery.Close();
  FRead = true;
  FView.ShowStale(false);
}

void TLogSession::MarkStale() {
  FView.ShowStale(true);
}

} // namespace wv
