// Shows the import window over a company database of the test server filled with a month of
// settlement lines, their orders and invoices, and receipts for the older half: the picture
// of the window in the documentation is taken of this program. Given a workbook, the window
// then imports it as if the user had chosen it, with the messages on the standard error
// stream instead of boxes over the window (for the picture of an import that failed).
// With --trendyol the window fetches a month of sales and returns from the replay server
// (tests/marketplace/replay-server), more pages than the marketplace serves in ten seconds,
// so that the fetch pauses with its progress showing. With --reconcile the database also
// gets the previous month of the demo (scripts/demo/make-sample writes its SQL), and the
// window "Reconciliere" opens over it.
//   WV_PG_ENV=<state file of scripts/test-databases> import_window_demo [WORKBOOK]
//   WV_PG_ENV=... WV_REPLAY_ENV=<state file of replay-server> import_window_demo --trendyol
//   WV_PG_ENV=... import_window_demo --reconcile DEMO-RECONCILIATION.SQL

#include "Dialogs.h"
#include "GridTableView.h"
#include "LogGrid.h"
#include "ProgramSettings.h"
#include "ReplayServer.h"
#include "TestDatabase.h"
#include "u_dmCon.h"
#include "u_fVarnolet.h"

#include <QApplication>
#include <QDateTime>
#include <QTimeZone>
#include <QTimer>
#include <fstream>
#include <iostream>

namespace {

constexpr const char* DemoLines = R"(
insert into log_incasari_trendyol (transaction_no, transaction_date, affiliate, storefront,
  seller_name, payment_date, order_date, order_number, product_barcode, transaction_type,
  product_name_description, commission_invoice_serial_number, currency, debit, credit,
  nume_fisier)
select '7' || lpad(((i::bigint * 7919 * 104729) % 99999999989)::text, 17, '4'),
       (current_date - 28 + i) + time '09:00' + (i * 37 % 480) * interval '1 minute',
       'Trendyol', 'TR', 'Demo Magazin SRL',
       (current_date - 26 + i)::timestamp,
       (current_date - 29 + i) + time '20:00' + (i * 11 % 60) * interval '1 minute',
       (1000000000 + i * 7919)::text,
       '86' || lpad((i::bigint * 982451 % 100000000000)::text, 11, '0'),
       case when i % 7 = 5 then 'Return' when i = 11 then 'Commission' else 'Sale' end,
       (array['Çay bardağı seti, 6 parça', 'Pijama bărbătesc, mărimea L',
              'Şal din lână ţesută', 'Kahve makinesi / filtre', 'Geantă de umăr "Ana"',
              'Ütü masası örtüsü', 'Oyuncak ayı, 40 cm', 'Set pahare cristal, 4 buc.',
              'Halı yolluk 80x150', 'Cană termos 500 ml'])[1 + i % 10],
       'DDF2025' || lpad((120 + i)::text, 6, '0'), 'TRY',
       case when i % 7 = 5 or i = 11 then 40 + i * 7331 % 860 + i * 13 % 100 / 100.0 else 0 end,
       case when i % 7 = 5 or i = 11 then 0 else 40 + i * 7331 % 860 + i * 13 % 100 / 100.0 end,
       case when i <= 14 then 'Trendyol-Decontare-Septembrie.xlsx'
            else 'Trendyol-Decontare-Octombrie.xlsx' end
  from generate_series(1, 28) as i;
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda, emitent)
select order_date::date, 'Cmd_C', order_number, credit + debit, 'TRY', 'ana'
  from log_incasari_trendyol where transaction_type in ('Sale', 'Return');
insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda, data_doc_baza, tip_doc_baza,
  nr_doc_baza, emitent)
select order_date::date + 1, case when debit > 0 then 'FactCE' else 'FactCI' end,
       'F' || lpad(right(order_number, 6), 7, '0'), credit - debit, 'TRY', order_date::date,
       'Cmd_C', order_number, 'ana'
  from log_incasari_trendyol where transaction_type in ('Sale', 'Return');
select o_generare_incasare_trendyol('ana', transaction_date, transaction_no)
  from log_incasari_trendyol
 where transaction_type in ('Sale', 'Return') and transaction_date < current_date - 14
 order by transaction_date;
update log_incasari_trendyol
   set err_ins_zud = E'Tipul de tranzactie Commission nu se importa in ZUD.\n'
                     'Linia ramane in log doar pentru evidenta.'
 where transaction_type = 'Commission';
)";

// Sales over the last 30 days, two or three a day, and every seventh line a return.
nlohmann::json DemoSettlements() {
  nlohmann::json sales = nlohmann::json::array(), returns = nlohmann::json::array();
  for (int i = 0; i < 72; ++i) {
    const qint64 date = QDateTime(QDate::currentDate().addDays(-(i % 30)),
                                  QTime(8 + i % 11, i * 7 % 60), QTimeZone::utc())
                            .toMSecsSinceEpoch();
    nlohmann::json item = wv::test::SettlementItem(std::to_string(840'000'000 + i * 7919), date);
    item["credit"] = 40 + i * 7331 % 860 + i * 13 % 100 / 100.0;
    if (i % 7 == 3) {
      std::swap(item["credit"], item["debt"]);
      returns.push_back(item);
    } else {
      sales.push_back(item);
    }
  }
  return {{"pageSize", 1}, {"records", {{"Sale", sales}, {"Return", returns}}}};
}

} // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // As the program starts, so that the picture shows its fonts and regional settings.
  wv::InstallProgramSettings();

  wv::test::TTestDatabase company(wv::test::TTestDatabaseKind::Company);
  const bool reconcile = argc > 2 && std::string(argv[1]) == "--reconcile";
  // The reconciliation's picture shows the demo's previous month alone.
  if (reconcile) {
    std::ifstream sql(argv[2]);
    company.Execute(std::string(std::istreambuf_iterator<char>(sql), {}));
  } else {
    company.Execute(DemoLines);
  }
  wv::TdmCon dmCon;
  dmCon.conZud.SetServer(company.Settings().Server);
  dmCon.conZud.SetPort(company.Settings().Port);
  dmCon.conZud.SetDatabase(company.Name());
  dmCon.glUser = "ana";

  wv::TfVarnolet window(dmCon);
  window.show();
  window.ButtonCautaClick();
  // The commission line, whose note shows in the memo.
  QTableView* view = window.LogGrid()->TableView;
  view->setCurrentIndex(view->model()->index(10, 5));
  view->setFocus();
  if (argc > 1 && std::string(argv[1]) == "--trendyol") {
    wv::test::TReplayScenario replay;
    replay.Set(DemoSettlements());
    wv::TMarketplaceCredentials credentials = replay.Credentials();
    credentials.SellerName = "Demo Magazin SRL";
    company.Execute(wv::test::CredentialsRowSql(credentials));
    wv::TDialogHooks hooks;
    hooks.ErrorBox = [](const std::string&, const std::string& text) { std::cerr << text << "\n"; };
    hooks.InformationBox = hooks.ErrorBox;
    wv::SetDialogHooks(hooks);
    QTimer::singleShot(500, &window, [&window] { window.ButtonPreluareTrendyolClick(); });
  } else if (reconcile) {
    window.ButtonReconciliereClick();
  } else if (argc > 1) {
    const std::string workbook = argv[1];
    wv::TDialogHooks hooks;
    hooks.OpenFile = [workbook] { return std::optional<std::string>(workbook); };
    wv::SetDialogHooks(hooks);
    window.ButtonPreluareFisierExcelClick();
  }
  return QApplication::exec();
}
