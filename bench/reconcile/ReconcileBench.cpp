// The reconciliation of a month next to the plain select of the same lines with the log
// grid's joins: fills a company database of the test server with LINES settlement lines paid
// in October 2025 (orders, invoices, receipts and allocations, and a few differences of each
// kind in every thousand lines), then runs the two statements in turn, RUNS times after one
// warm-up each, and prints the medians and the ratio.
//   WV_PG_ENV=<state file of scripts/test-databases> bench-reconcile [LINES[,LINES...]] [RUNS]

#include "BenchSupport.h"
#include "LogSession.h"
#include "ReconciliationQuery.h"
#include "TestDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Line i is a sale, a return (i % 10 == 5) or a commission (i % 10 == 7), with an order of
// its own. Of each thousand lines, the first lacks its order, the second its invoice, the
// third is invoiced in two parts, the fourth lacks its receipt, the fifth's receipt is 1 less.
// The sales and returns of a payment day are paid by one payment order, which nets a
// deduction of 25; on the days ending in 5 it pays 1 less.
std::string FillSql(int lines) {
  return R"(
insert into log_incasari_trendyol (transaction_no, transaction_date, affiliate, storefront,
  seller_name, payment_date, order_date, order_number, product_barcode, transaction_type,
  product_name_description, commission_invoice_serial_number, currency, debit, credit,
  nume_fisier)
select '7' || lpad(i::text, 17, '0'),
       timestamp '2025-10-01' + (i::bigint * 311) % 2419200 * interval '1 second',
       'Trendyol', 'TR', 'Demo Magazin SRL',
       (timestamp '2025-10-01' + (i::bigint * 311) % 2419200 * interval '1 second')::date + 2,
       timestamp '2025-09-30' + (i::bigint * 311) % 2419200 * interval '1 second',
       (1000000000 + i)::text, '86' || lpad((i::bigint * 982451 % 100000000000)::text, 11, '0'),
       case when i % 10 = 5 then 'Return' when i % 10 = 7 then 'Commission' else 'Sale' end,
       'Produs ' || (i % 997), 'DDF2025' || lpad((i % 100000)::text, 6, '0'), 'TRY',
       case when i % 10 in (5, 7) then 10 + i % 900 + i % 100 / 100.0 else 0 end,
       case when i % 10 in (5, 7) then 0 else 10 + i % 900 + i % 100 / 100.0 end,
       'Trendyol-Decontare-Octombrie.xlsx'
  from generate_series(1, )" +
         std::to_string(lines) + R"() as i;
create temp table b as
select l.*, order_number::bigint % 1000 as k,
       case transaction_type when 'Sale' then 'Ch_INC' else 'Ch_PL' end as tip_ch,
       case when debit > 0 then 'FactCE' else 'FactCI' end as tip_fact
  from log_incasari_trendyol l where transaction_type in ('Sale', 'Return');
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda)
select order_date::date, 'Cmd_C', order_number, credit + debit, 'TRY' from b where k <> 1;
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda, data_doc_baza, tip_doc_baza,
  nr_doc_baza)
select order_date::date + 1, tip_fact, 'F' || order_number,
       case when k = 3 then round((credit - debit) / 2, 2) else credit - debit end, 'TRY',
       order_date::date, 'Cmd_C', order_number
  from b where k <> 2;
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda, data_doc_baza, tip_doc_baza,
  nr_doc_baza)
select order_date::date + 1, tip_fact, 'G' || order_number,
       credit - debit - round((credit - debit) / 2, 2), 'TRY', order_date::date, 'Cmd_C',
       order_number
  from b where k = 3;
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda)
select payment_date::date, tip_ch, right(transaction_no, 15),
       credit - debit - case when k = 5 then 1 else 0 end, 'TRY'
  from b where k <> 4;
insert into doc_fin
select order_date::date + 1, tip_fact, 'F' || order_number, payment_date::date, tip_ch,
       right(transaction_no, 15), credit - debit - case when k = 5 then 1 else 0 end
  from b where k not in (2, 4);
insert into log_incasari_trendyol_plata (transaction_date, transaction_no, payment_order_id,
  commission_rate, commission_amount, seller_revenue)
select transaction_date, transaction_no, to_char(payment_date, 'YYYYMMDD'), 12,
       round(credit + debit, 2) - round((credit + debit) * 0.88, 2),
       round((credit + debit) * 0.88, 2)
  from b;
insert into trendyol_plati (id, transaction_type, transaction_date, payment_order_id, debit,
  credit)
select 'P' || o, 'PaymentOrder', min(payment_date), o,
       sum(sign(credit - debit) * round((credit + debit) * 0.88, 2)) - 25
         - case when o like '%5' then 1 else 0 end, 0
  from (select *, to_char(payment_date, 'YYYYMMDD') as o from b) x group by o;
insert into trendyol_plati (id, transaction_type, transaction_date, payment_order_id, debit,
  credit)
select 'D' || o, 'DeductionInvoices', min(payment_date), o, 25, 0
  from (select to_char(payment_date, 'YYYYMMDD') as o, payment_date from b) x group by o;
analyze;
)";
}

} // namespace

int main(int argc, char* argv[]) {
  using wv::bench::Median;
  using wv::bench::Seconds;
  std::vector<int> sizes;
  std::istringstream list(argc > 1 ? argv[1] : "10000,100000");
  for (std::string size; std::getline(list, size, ',');)
    sizes.push_back(std::atoi(size.c_str()));
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

  std::printf("%8s %10s %12s %9s %11s %11s\n", "lines", "select s", "reconcile s", "x select",
              "exceptions", "pair ratio");
  for (const int lines : sizes) {
    wv::test::TTestDatabase company(wv::test::TTestDatabaseKind::Company);
    std::fprintf(stderr, "bench-reconcile: filling %d log lines\n", lines);
    company.Execute(FillSql(lines));
    wv::TPgConnection connection(company.Settings());
    // The log grid's own statement, from before the month: the same lines, every column.
    wv::TPgQuery select(connection, wv::LogStatement());
    select.ParamByName("pDataIncep").SetDataType(wv::TPgType::Date);
    select.ParamByName("pDataIncep").SetAsDate(wv::EncodeDate(2025, 9, 1));
    wv::TReconciliationQuery reconcile(connection);
    const wv::TReconciliationPeriod october{{2025, 10, 1}, {2025, 10, 31}};

    std::vector<double> selects, reconciles, ratios;
    std::size_t exceptions = 0;
    int selected = 0;
    for (int run = 0; run <= runs; ++run) {
      const double a = Seconds([&] {
        select.Close();
        select.Open();
        selected = select.RecordCount();
      });
      select.Close();
      const double b = Seconds([&] { exceptions = reconcile.Read(october).Rows.size(); });
      if (run == 0)
        continue; // the warm-up
      selects.push_back(a);
      reconciles.push_back(b);
      ratios.push_back(b / a);
    }
    if (selected != lines) {
      std::fprintf(stderr, "bench-reconcile: the select gave %d lines, not %d\n", selected, lines);
      return 1;
    }
    std::printf("%8d %10.3f %12.3f %9.2f %11zu %11.2f\n", lines, Median(selects),
                Median(reconciles), Median(reconciles) / Median(selects), exceptions,
                Median(ratios));
  }
  return 0;
}
