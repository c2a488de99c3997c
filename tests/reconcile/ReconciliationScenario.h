#pragma once
// A company database with a difference of each kind the reconciliation finds, and the near
// misses it must not report, all paid on 3 October 2025 (the period is October 2025), with
// the rows and totals the report must give. Orders are dated 30 September 2025; receipts
// are made by the generation function wherever it can make them, so that allocations are
// the ones it makes.
//
//   S1  sale 100, order, invoice, receipt: nothing to report
//   S2  sale 50 whose order is missing                              COMANDA
//   S3  sale 70 whose order the ERP dates a day later (time zone): within the day rule,
//       nothing to report
//   S4  sale 25 without an invoice: its receipt is not allocated     FACTURA, CHITANTA
//   S5  sale 90 invoiced 60 + 20: the receipt goes to the latest     FACTURA, REST x2
//   S6  sale 90 invoiced 60 + 30, receipt allocated 60 + 30: nothing to report
//   S7  sale 30 without a receipt                                    CHITANTA (can be made)
//   S8  sale 40 whose receipt (and its allocation) says 35          CHITANTA, REST
//   S9  sale 40.0049, invoice and receipt 40.00: within the tolerance, nothing to report
//   S10 sale 60 with a second receipt of its number on 5 October     CHITANTA
//   S11 sale 45 whose only receipt is dated 4 October                CHITANTA
//   S12 sale 55 whose receipt lost its allocation                    CHITANTA, REST
//   R13 return 20 of an order invoiced -20, its Ch_PL made: nothing to report
//   C1  commission 12.5, K1 and K2 coupons 1 and 2                   ALTE x2
//   S14 sale paid on 1 November, without anything: outside the period
// No fetch brought payouts for October                            PLATA (the days)

#include <string>
#include <vector>

namespace wv::test {

inline constexpr const char* ReconciliationScenarioSql = R"(
create function t_linie(p_no text, p_cmd text, p_tip text, p_suma numeric,
                        p_plata date default '2025-10-03',
                        p_comanda timestamp default '2025-09-30 20:00')
returns void language sql as $$
  insert into log_incasari_trendyol (transaction_no, transaction_date, payment_date, order_date,
    order_number, transaction_type, currency, debit, credit, product_name_description)
  values (p_no, timestamp '2025-10-01 09:00' +
                  (select count(*) from log_incasari_trendyol) * interval '1 minute',
          p_plata, p_comanda, p_cmd, p_tip, 'TRY', greatest(-p_suma, 0), greatest(p_suma, 0),
          'Şal din lână ţesută')
$$;
create function t_doc(p_data date, p_tip text, p_nr text, p_val numeric, p_cmd text default null)
returns void language sql as $$
  insert into doc (data_doc, tip_doc, nr_doc, val_mon, data_doc_baza, tip_doc_baza, nr_doc_baza)
  values (p_data, p_tip, p_nr, p_val,
          case when p_cmd is not null
               then coalesce((select min(data_doc) from doc where tip_doc = 'Cmd_C'
                                                             and nr_doc = p_cmd),
                             date '2025-09-30') end,
          case when p_cmd is not null then 'Cmd_C' end, p_cmd)
$$;

select t_linie('S1', 'O1', 'Sale', 100);
select t_linie('S2', 'O2', 'Sale', 50);
select t_linie('S3', 'O3', 'Sale', 70, p_comanda => '2025-09-30 23:30');
select t_linie('S4', 'O4', 'Sale', 25);
select t_linie('S5', 'O5', 'Sale', 90);
select t_linie('S6', 'O6', 'Sale', 90);
select t_linie('S7', 'O7', 'Sale', 30);
select t_linie('S8', 'O8', 'Sale', 40);
select t_linie('S9', 'O9', 'Sale', 40.0049);
select t_linie('S10', 'O10', 'Sale', 60);
select t_linie('S11', 'O11', 'Sale', 45);
select t_linie('S12', 'O12', 'Sale', 55);
select t_linie('R13', 'O13', 'Return', -20);
select t_linie('C1', null, 'Commission', -12.5);
select t_linie('K1', null, 'Coupon', -1);
select t_linie('K2', null, 'Coupon', -2);
select t_linie('S14', 'O14', 'Sale', 80, p_plata => '2025-11-01');

select t_doc('2025-09-30', 'Cmd_C', 'O' || i, 0) from generate_series(1, 14) i where i not in (2, 3);
select t_doc('2025-10-01', 'Cmd_C', 'O3', 0);
select t_doc('2025-10-01', 'FactCI', 'F' || i, v, 'O' || i)
  from (values (1, 100), (2, 50), (3, 70), (7, 30), (8, 40), (9, 40), (10, 60), (11, 45),
               (12, 55)) as f(i, v);
select t_doc('2025-10-01', 'FactCI', 'F5a', 60, 'O5'), t_doc('2025-10-02', 'FactCI', 'F5b', 20, 'O5'),
       t_doc('2025-10-01', 'FactCI', 'F6a', 60, 'O6'), t_doc('2025-10-02', 'FactCI', 'F6b', 30, 'O6'),
       t_doc('2025-10-02', 'FactCE', 'N13', -20, 'O13');

select o_generare_incasare_trendyol('ana', transaction_date, transaction_no)
  from log_incasari_trendyol
 where transaction_no in ('S1', 'S2', 'S3', 'S4', 'S5', 'S8', 'S9', 'S10', 'S12', 'R13');
select t_doc('2025-10-03', 'Ch_INC', 'S6', 90);
insert into doc_fin values ('2025-10-01', 'FactCI', 'F6a', '2025-10-03', 'Ch_INC', 'S6', 60),
                           ('2025-10-02', 'FactCI', 'F6b', '2025-10-03', 'Ch_INC', 'S6', 30);
update doc set val_mon = 35 where tip_doc = 'Ch_INC' and nr_doc = 'S8';
update doc_fin set val_fin = 35 where tip_doc_fin = 'Ch_INC' and nr_doc_fin = 'S8';
select t_doc('2025-10-05', 'Ch_INC', 'S10', 60);
select t_doc('2025-10-04', 'Ch_INC', 'S11', 45);
insert into doc_fin values ('2025-10-01', 'FactCI', 'F11', '2025-10-04', 'Ch_INC', 'S11', 45);
delete from doc_fin where tip_doc_fin = 'Ch_INC' and nr_doc_fin = 'S12';
)";

// Three months of a company that fetches from the marketplace (August to October 2026, in
// RON), for the payouts and the rules that span periods:
//
// August: balanced.
//   S1  sale 100 (revenue 90), S4 sale 50 (45) whose order is placed at 00:30 in the log's zone
//       and dated a day earlier in the ERP, S6 sale 80 (70), S7 sale 200 (170) fetched and
//       also in a workbook whose commission line C7 (-30) repeats the commission the fetched
//       line carries: paid by payment order 700 of 25 August (375)
//   S2  sale 100 (90), due 30 August, paid by 701 of 2 September: in transit at the end
//   R6  returns S6 in September, with its storno invoice: the August report does not change
// September: out of balance.
//   S3  sale 200 (180), S9 sale 60 (60) whose receipt was made on its estimated payment day,
//       31 August, before the marketplace paid it on 2 September: 701 pays S2, S3, S9 (330)
//   R6  return -80 (-70), S8 sale 105 (100): 702 of 20 September pays 25, short by a deduction
//       of 5 that the service does not list
// October: out of balance.
//   W1  workbook sale 500 and its commission line CW1 (-60): no fetch brought October's payouts
//   S10 sale 100 (90) and its coupon K10 (-10): invoiced 90, the receipt of 100 collects more
//   N1  sale 40 (40) without a payment date, made on 5 October
//   E1  sale 30 EUR (25): a chain of its own
inline constexpr const char* PayoutScenarioSql = R"(
create function p_linie(p_no text, p_cmd text, p_tip text, p_suma numeric, p_plata timestamp,
                        p_venit numeric default null, p_ordin text default null,
                        p_comanda timestamp default null, p_moneda text default 'RON',
                        p_api boolean default true, p_tranzactie timestamp default null)
returns void language plpgsql as $$
declare
  v_td timestamp := coalesce(p_tranzactie, p_plata - interval '20 days') +
                    (select count(*) from log_incasari_trendyol) * interval '1 minute';
begin
  insert into log_incasari_trendyol (transaction_no, transaction_date, payment_date, order_date,
    order_number, transaction_type, currency, debit, credit)
  values (p_no, v_td, p_plata, coalesce(p_comanda, v_td - interval '1 day'), p_cmd, p_tip,
          p_moneda, greatest(-p_suma, 0), greatest(p_suma, 0));
  if p_api then
    insert into log_incasari_trendyol_api values (v_td, p_no);
    insert into log_incasari_trendyol_plata (transaction_date, transaction_no, payment_order_id,
      commission_amount, seller_revenue)
    values (v_td, p_no, p_ordin, abs(p_suma) - abs(coalesce(p_venit, p_suma)),
            abs(coalesce(p_venit, p_suma)));
  end if;
end $$;
-- The order of a line in the ERP, on the day given, and its invoice of that value.
create function p_comanda(p_cmd text, p_zi date, p_factura numeric) returns void
language sql as $$
  insert into doc (data_doc, tip_doc, nr_doc, val_mon) values (p_zi, 'Cmd_C', p_cmd, 0);
  insert into doc (data_doc, tip_doc, nr_doc, val_mon, data_doc_baza, tip_doc_baza, nr_doc_baza)
  values (p_zi + 1, 'FactCI', 'F' || p_cmd, p_factura, p_zi, 'Cmd_C', p_cmd);
$$;
create function p_ordin(p_id text, p_zi timestamp, p_platit numeric) returns void
language sql as $$
  insert into trendyol_plati (id, transaction_type, transaction_date, payment_order_id, debit,
                              credit)
  values ('P' || p_id, 'PaymentOrder', p_zi, p_id, p_platit, 0);
$$;

select p_linie('S1', 'O1', 'Sale', 100, '2026-08-10', 90, '700');
select p_linie('S4', 'O4', 'Sale', 50, '2026-08-12', 45, '700', '2026-08-05 00:30');
select p_linie('S6', 'O6', 'Sale', 80, '2026-08-15', 70, '700');
select p_linie('S7', 'O7', 'Sale', 200, '2026-08-20', 170, '700');
select p_linie('C7', 'O7', 'Commission', -30, '2026-08-20', p_api => false);
select p_linie('S2', 'O2', 'Sale', 100, '2026-08-30', 90, '701');
select p_ordin('700', '2026-08-25 10:00', 375);
select p_linie('S3', 'O3', 'Sale', 200, '2026-09-02', 180, '701');
select p_linie('S9', 'O9', 'Sale', 60, '2026-09-02', 60, '701');
select p_ordin('701', '2026-09-02 10:00', 330);
select p_linie('R6', 'O6', 'Return', -80, '2026-09-03', 70, '702',
               (select order_date from log_incasari_trendyol where transaction_no = 'S6'));
select p_linie('S8', 'O8', 'Sale', 105, '2026-09-15', 100, '702');
select p_ordin('702', '2026-09-20 10:00', 25);
select p_linie('W1', 'OW1', 'Sale', 500, '2026-10-05', p_api => false);
select p_linie('CW1', 'OW1', 'Commission', -60, '2026-10-05', p_api => false);
select p_linie('S10', 'O10', 'Sale', 100, '2026-10-10', 90);
select p_linie('K10', 'O10', 'Coupon', -10, '2026-10-10');
select p_linie('N1', 'ON1', 'Sale', 40, null, p_tranzactie => '2026-10-05 11:00');
select p_linie('E1', 'OE1', 'Sale', 30, '2026-10-12', 25, p_moneda => 'EUR');
insert into trendyol_preluari (magazin, tip, de_la, pana_la, rezultat)
values ('RO', 'PaymentOrder', '2026-07-20', '2026-09-30', 'primit');

select p_comanda(order_number, order_date::date - case when transaction_no = 'S4' then 1 else 0 end,
                 credit - case when transaction_no = 'S10' then 10 else 0 end)
  from log_incasari_trendyol where transaction_type = 'Sale';
insert into doc (data_doc, tip_doc, nr_doc, val_mon, data_doc_baza, tip_doc_baza, nr_doc_baza)
select '2026-09-03', 'FactCE', 'N6', -80, data_doc, 'Cmd_C', 'O6'
  from doc where tip_doc = 'Cmd_C' and nr_doc = 'O6';
select o_generare_incasare_trendyol('ana', transaction_date, transaction_no)
  from log_incasari_trendyol
 where transaction_type in ('Sale', 'Return') and payment_date is not null
   and transaction_no <> 'S9';
-- S9's receipt, made while its payment date was the estimate.
update log_incasari_trendyol set payment_date = '2026-08-31' where transaction_no = 'S9';
select o_generare_incasare_trendyol('ana', transaction_date, transaction_no)
  from log_incasari_trendyol where transaction_no = 'S9';
update log_incasari_trendyol set payment_date = '2026-09-02' where transaction_no = 'S9';
)";

struct TExpectedReconciliationRow {
  std::string Check;
  std::string TransactionNo;
  std::string Reason;
  double Difference; // the lines' amount where a row has no difference (ALTE), else 0
};

// The rows of October 2025, in the report's order.
inline const std::vector<TExpectedReconciliationRow>& ExpectedReconciliationRows() {
  static const std::vector<TExpectedReconciliationRow> rows{
      {"COMANDA", "S2", "Comanda lipseste", 50},
      {"FACTURA", "S4", "Factura lipseste", 25},
      {"FACTURA", "S5", "Cele 2 facturi ale comenzii nu corespund liniilor ei", 10},
      {"CHITANTA", "S4", "Incasarea nu este repartizata pe nicio factura", 25},
      {"CHITANTA", "S7", "Incasarea lipseste", 30},
      {"CHITANTA", "S8", "Suma incasarii difera de linie", 5},
      {"CHITANTA", "S10", "Incasarea exista de 2 ori", -60},
      {"CHITANTA", "S11", "Incasarea nu este in ziua platii 03.10.2025", 0},
      {"CHITANTA", "S12", "Incasarea nu este repartizata pe nicio factura", 55},
      {"REST", "S5", "Factura ramane deschisa, desi toate liniile ei au incasari", 60},
      {"REST", "S5", "Factura este incasata peste valoarea ei", -70},
      {"REST", "S8", "Factura ramane deschisa, desi toate liniile ei au incasari", 5},
      {"REST", "S12", "Factura ramane deschisa, desi toate liniile ei au incasari", 55},
      {"ALTE", "C1", "Linii de tip Commission, care nu se importa in ZUD", -12.5},
      {"ALTE", "K1", "Linii de tip Coupon, care nu se importa in ZUD", -3},
      {"PLATA", "",
       "Plata nu este verificata pentru aceste zile: platile nu au fost preluate din Trendyol", 0},
  };
  return rows;
}

} // namespace wv::test
