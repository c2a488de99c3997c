// The log grid on a big log: fills a company database of the test server with 100,000
// settlement lines (with their orders, invoices and, for half of them, receipts), then times
// opening the log in the import window up to its first paint, sorting by a click on a
// header, and each keystroke in the filter row, next to psql fetching the same statement's
// rows. Prints the median of each.
//   WV_PG_ENV=<state file of scripts/test-databases> bench-grid [LINES] [RUNS]

#include "DateBox.h"
#include "FilterRow.h"
#include "FormatSettings.h"
#include "GridTableView.h"
#include "LogGrid.h"
#include "LogSession.h"
#include "TestDatabase.h"
#include "u_dmCon.h"
#include "u_fVarnolet.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string FillSql(int lines) {
  const std::string n = std::to_string(lines);
  return R"(
insert into log_incasari_trendyol (transaction_no, transaction_date, affiliate, storefront,
  seller_name, payment_date, order_date, order_number, product_barcode, transaction_type,
  product_name_description, commission_invoice_serial_number, currency, debit, credit,
  nume_fisier)
select '7' || lpad((i::bigint * 7919 * 104729 % 99999999989)::text, 17, '0'),
       timestamp '2025-01-01' + (i * 311) % 31536000 * interval '1 second',
       'Trendyol', 'TR', 'Demo Magazin SRL',
       timestamp '2025-01-03' + (i * 311) % 31536000 * interval '1 second',
       timestamp '2024-12-30' + (i * 311) % 31536000 * interval '1 second',
       (1000000000 + i)::text, '86' || lpad((i::bigint * 982451 % 100000000000)::text, 11, '0'),
       case when i % 10 = 5 then 'Return' when i % 10 = 7 then 'Commission' else 'Sale' end,
       'Produs ' || (i % 997) || ', marimea ' || (array['S', 'M', 'L', 'XL'])[1 + i % 4],
       'DDF2025' || lpad((i % 100000)::text, 6, '0'),
       (array['TRY', 'EUR', 'USD'])[1 + i % 3],
       case when i % 10 in (5, 7) then 10 + i % 900 + i % 100 / 100.0 else 0 end,
       case when i % 10 in (5, 7) then 0 else 10 + i % 900 + i % 100 / 100.0 end,
       'Trendyol-Decontare-' || (1 + i % 12) || '.xlsx'
  from generate_series(1, )" +
         n + R"() as i;
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda)
select order_date::date, 'Cmd_C', order_number, credit + debit, 'TRY'
  from log_incasari_trendyol where transaction_type in ('Sale', 'Return');
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda, data_doc_baza, tip_doc_baza,
  nr_doc_baza)
select order_date::date + 1, 'FactCI', 'F' || order_number, credit - debit, 'TRY',
       order_date::date, 'Cmd_C', order_number
  from log_incasari_trendyol where transaction_type in ('Sale', 'Return');
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda)
select payment_date::date, case transaction_type when 'Sale' then 'Ch_INC' else 'Ch_PL' end,
       right(transaction_no, 15), credit - debit, 'TRY'
  from log_incasari_trendyol
 where transaction_type in ('Sale', 'Return') and order_number::bigint % 2 = 0;
insert into doc_fin
select order_date::date + 1, 'FactCI', 'F' || order_number, payment_date::date,
       case transaction_type when 'Sale' then 'Ch_INC' else 'Ch_PL' end,
       right(transaction_no, 15), credit - debit
  from log_incasari_trendyol
 where transaction_type in ('Sale', 'Return') and order_number::bigint % 2 = 0;
analyze;
)";
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TFigure {
  std::string Name;
  std::vector<double> Runs;
  double Median() const {
    std::vector<double> sorted = Runs;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
};

// psql fetching the statement's rows (unaligned, to /dev/null), connection included as the
// window's first read includes it.
double PsqlSeconds(const wv::test::TTestDatabase& company, const std::string& sql) {
  const wv::TPgConnectionSettings target = company.Settings();
  QProcess psql;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PGPASSWORD", QString::fromStdString(target.Password));
  psql.setProcessEnvironment(environment);
  psql.setStandardOutputFile(QProcess::nullDevice());
  const QString connection = QString::fromStdString(
      "host=" + target.Server + " port=" + std::to_string(target.Port) +
      " dbname=" + company.Name() + " user=" + target.User + " sslmode=require");
  return Seconds([&] {
    psql.start("psql", {connection, "-X", "-q", "-A", "-t", "-c", QString::fromStdString(sql)});
    psql.waitForFinished(-1);
  });
}

} // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  wv::TFormatSettings settings;
  settings.ShortDateFormat = "dd.mm.yyyy";
  settings.DecimalSeparator = ",";
  wv::SetFormatSettings(settings);

  wv::test::TTestDatabase company(wv::test::TTestDatabaseKind::Company);
  std::fprintf(stderr, "bench-grid: filling %d log lines\n", lines);
  company.Execute(FillSql(lines));

  std::vector<TFigure> figures{{"psql: the log statement's rows", {}},
                               {"window: open the log and first paint", {}},
                               {"sort by a text column (transaction_no)", {}},
                               {"sort by a number column (debit)", {}},
                               {"sort back by transaction_date", {}},
                               {"filter keystroke, text column (transaction_type)", {}},
                               {"filter keystroke, date column (data_ch)", {}},
                               {"clear a filter", {}}};
  int rowsShown = 0;
  for (int run = 0; run < runs; ++run) {
    wv::TdmCon dmCon;
    dmCon.conZud.SetServer(company.Settings().Server);
    dmCon.conZud.SetPort(company.Settings().Port);
    dmCon.conZud.SetDatabase(company.Name());
    wv::TfVarnolet window(dmCon);
    window.show();
    QApplication::processEvents();
    window.DateEditDataIncep()->SetDay({2020, 1, 1});
    std::string sql = wv::LogStatement();
    sql.replace(sql.find(":pDataIncep"), 11, "date '2020-01-01'");
    figures[0].Runs.push_back(PsqlSeconds(company, sql));

    wv::TGridTableView* view = window.LogGrid()->TableView;
    auto paint = [&] { view->viewport()->repaint(); };
    figures[1].Runs.push_back(Seconds([&] {
      window.ButtonCautaClick();
      paint();
    }));
    rowsShown = window.LogGrid()->VisibleCount();
    auto sortBy = [&](wv::TLogField field, Qt::SortOrder order) {
      return Seconds([&] {
        view->horizontalHeader()->setSortIndicator(wv::TLogTableModel::ColumnOfField(field), order);
        paint();
      });
    };
    figures[2].Runs.push_back(sortBy(wv::lfTransactionNo, Qt::DescendingOrder));
    figures[3].Runs.push_back(sortBy(wv::lfDebit, Qt::DescendingOrder));
    figures[4].Runs.push_back(sortBy(wv::lfTransactionDate, Qt::AscendingOrder));

    auto type = [&](wv::TLogField field, const QString& text, TFigure& figure) {
      QLineEdit* editor =
          window.LogGrid()->FilterRow->Editor(wv::TLogTableModel::ColumnOfField(field));
      for (const QChar c : text)
        figure.Runs.push_back(Seconds([&] {
          editor->setText(editor->text() + c);
          paint();
        }));
      figures[7].Runs.push_back(Seconds([&] {
        editor->clear();
        paint();
      }));
    };
    type(wv::lfTransactionType, "ret", figures[5]);
    type(wv::lfDataCh, "03.", figures[6]);
  }

  std::printf("%d log lines, %d shown, %d runs (median seconds)\n", lines, rowsShown, runs);
  for (const TFigure& figure : figures)
    std::printf("  %-52s %8.3f\n", figure.Name.c_str(), figure.Median());
  const double ratio = figures[1].Median() / figures[0].Median();
  std::printf("  %-52s %8.2f\n", "open / psql", ratio);
  return 0;
}
