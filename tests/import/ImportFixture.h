#pragma once
// A company database of its own for each import test, the connection module pointed at it,
// the user ana logged in, and day-month-year dates with dots under a decimal comma. Receipts
// the server function generates are noted in the order they were made.

#include "FormatSettings.h"
#include "PgQuery.h"
#include "TestDatabase.h"
#include "u_dmCon.h"

#include <gtest/gtest.h>

namespace wv::test {

class ImportFixture : public testing::Test {
protected:
  TTestDatabase Company{TTestDatabaseKind::Company};
  TdmCon DmCon;

  void SetUp() override {
    DmCon.conZud.SetServer(Company.Settings().Server);
    DmCon.conZud.SetPort(Company.Settings().Port);
    DmCon.conZud.SetDatabase(Company.Name());
    DmCon.glUser = "ana";
    TFormatSettings settings;
    settings.ShortDateFormat = "dd.mm.yyyy";
    settings.DecimalSeparator = ",";
    SetFormatSettings(settings);
    Company.Execute(
        "create table test_sent (seq serial primary key, nr_doc text, emitent text);"
        "create function test_note_sent() returns trigger language plpgsql as $$ begin "
        "  insert into test_sent (nr_doc, emitent) values (new.nr_doc, new.emitent); "
        "  return new; end $$;"
        "create trigger test_note_sent after insert on doc for each row "
        "  when (new.tip_doc in ('Ch_INC', 'Ch_PL')) execute function test_note_sent();");
  }

  // A settlement line paid on its transaction date for the order O1 of 20 September 2025.
  void AddLine(const std::string& no, const std::string& date, const std::string& type = "Sale",
               const std::string& currency = "TRY", const std::string& debit = "0",
               const std::string& err = "") {
    Company.Execute("insert into log_incasari_trendyol (transaction_no, transaction_date, "
                    "payment_date, order_date, order_number, transaction_type, currency, debit, "
                    "credit, err_ins_zud) values ('" +
                    no + "', '" + date + "', '" + date + "', '2025-09-20 10:00', 'O1', '" + type +
                    "', '" + currency + "', " + debit + ", 100, nullif('" + err + "', ''))");
  }

  void AddDoc(const std::string& date, const std::string& type, const std::string& no,
              const std::string& value = "0", const std::string& base = "null") {
    Company.Execute("insert into doc (data_doc, tip_doc, nr_doc, val_mon, data_doc_baza, "
                    "tip_doc_baza, nr_doc_baza) values ('" +
                    date + "', '" + type + "', '" + no + "', " + value + ", " +
                    (base == "null" ? "null, null, null" : "'" + base + "', 'Cmd_C', 'O1'") + ")");
  }

  // The receipt numbers generated so far, in the order they were made, comma-separated.
  std::string Sent() {
    TPgQuery query(DmCon.conZud, "select coalesce(string_agg(nr_doc || '/' || emitent, ',' "
                                 "order by seq), '') as s from test_sent");
    query.Open();
    return query.FieldByName("s").AsString();
  }
};

} // namespace wv::test
