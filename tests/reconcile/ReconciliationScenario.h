#pragma once
// A company database with a difference of each kind the reconciliation finds, and the near
// misses it must not report, all paid on 3 October 2025 (the period is October 2025), with
// the rows and totals the report must give. Orders are dated 30 September 2025; receipts
// are made by the generation function wherever it can make them, so that allocations are
// the ones it makes.
//
//   S1  sale 100, order, invoice, receipt: nothing to report
//   S2  sale 50 whose order is missing                              COMANDA
//   S3  sale 70 whose order is dated a day later (time zone)         COMANDA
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
  values (p_data, p_tip, p_nr, p_val, case when p_cmd is not null then date '2025-09-30' end,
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

struct TExpectedReconciliationRow {
  std::string Check;
  std::string TransactionNo;
  std::string Reason;
  double Difference; // the lines' amount for ALTE
};

// The rows of October 2025, in the report's order.
inline const std::vector<TExpectedReconciliationRow>& ExpectedReconciliationRows() {
  static const std::vector<TExpectedReconciliationRow> rows{
      {"COMANDA", "S2", "Comanda lipseste", 50},
      {"COMANDA", "S3",
       "Comanda nu este in ziua 2025-09-30, ci in 2025-10-01 (data scrisa in alt fus orar?)", 70},
      {"FACTURA", "S4", "Factura lipseste", 25},
      {"FACTURA", "S5", "Cele 2 facturi ale comenzii nu corespund liniilor ei", 10},
      {"CHITANTA", "S4", "Incasarea nu este repartizata pe nicio factura", 25},
      {"CHITANTA", "S7", "Incasarea lipseste", 30},
      {"CHITANTA", "S8", "Suma incasarii difera de linie", 5},
      {"CHITANTA", "S10", "Incasarea exista de 2 ori", -60},
      {"CHITANTA", "S11", "Incasarea nu este in ziua platii 2025-10-03", 0},
      {"CHITANTA", "S12", "Incasarea nu este repartizata pe nicio factura", 55},
      {"REST", "S5", "Factura ramane deschisa, desi toate liniile ei au incasari", 60},
      {"REST", "S5", "Factura este incasata peste valoarea ei", -70},
      {"REST", "S8", "Factura ramane deschisa, desi toate liniile ei au incasari", 5},
      {"REST", "S12", "Factura ramane deschisa, desi toate liniile ei au incasari", 55},
      {"ALTE", "C1", "Linii de tip Commission, care nu se importa in ZUD", -12.5},
      {"ALTE", "K1", "Linii de tip Coupon, care nu se importa in ZUD", -3},
  };
  return rows;
}

} // namespace wv::test
