#include "ReconciliationQuery.h"

#include "PgError.h"

namespace wv {
namespace {

// A database without the reconciliation's functions (42883) or their row type (42704).
constexpr const char* UndefinedFunction = "42883";
constexpr const char* UndefinedObject = "42704";

std::optional<double> OptionalFloat(const TPgField& field) {
  return field.IsNull() ? std::nullopt : std::optional<double>(field.AsFloat());
}

std::optional<TDateTime> OptionalDate(const TPgField& field) {
  return field.IsNull() ? std::nullopt : std::optional<TDateTime>(field.AsDateTime());
}

void SetPeriod(TPgQuery& query, const TReconciliationPeriod& period) {
  query.ParamByName("pDeLa").SetAsDate(period.From);
  query.ParamByName("pPanaLa").SetAsDate(period.To);
}

void Open(TPgQuery& query) {
  query.Close();
  try {
    query.Open();
  } catch (const EPgError& error) {
    if (error.SqlState() == UndefinedFunction || error.SqlState() == UndefinedObject)
      throw Exception("Baza de date a firmei nu are functiile de reconciliere ale acestui "
                      "program: actualizati-o cu comanda wvarnolet-db upgrade (" +
                      error.Message() + ")");
    throw;
  }
}

} // namespace

TReconciliationQuery::TReconciliationQuery(TPgConnection& conZud)
    : FRows(conZud, "select * from zud_reconciliere(:pDeLa, :pPanaLa)"),
      FSummary(conZud, "select * from zud_reconciliere_sumar(:pDeLa, :pPanaLa)") {
  for (TPgQuery* query : {&FRows, &FSummary}) {
    query->ParamByName("pDeLa").SetDataType(TPgType::Date);
    query->ParamByName("pPanaLa").SetDataType(TPgType::Date);
  }
}

TReconciliationReport TReconciliationQuery::Read(const TReconciliationPeriod& period) {
  CheckReconciliationPeriod(period);
  TReconciliationReport report;
  report.Period = period;

  SetPeriod(FRows, period);
  Open(FRows);
  const int count = FRows.RecordCount();
  report.Rows.reserve(static_cast<std::size_t>(count));
  const auto field = [this](const char* name) { return FRows.FieldByName(name); };
  for (FRows.First(); !FRows.Eof(); FRows.Next()) {
    TReconciliationRow row;
    row.Check = field("cod").AsString();
    ReconciliationCheck(row.Check);
    row.Reason = field("motiv").AsString();
    row.TransactionDateText = field("transaction_date").AsString();
    row.TransactionDate = OptionalDate(field("transaction_date"));
    row.TransactionNo = field("transaction_no").AsString();
    row.TransactionType = field("transaction_type").AsString();
    row.PaymentDate = OptionalDate(field("payment_date"));
    row.OrderDate = OptionalDate(field("order_date"));
    row.OrderNumber = field("order_number").AsString();
    row.Documents = field("documente").AsString();
    row.LineCount = static_cast<int>(field("nr_linii").AsInteger());
    row.LinesAmount = OptionalFloat(field("suma_linii"));
    row.ErpAmount = OptionalFloat(field("suma_zud"));
    row.Difference = OptionalFloat(field("diferenta"));
    row.MissingReceipt = field("incasare_lipsa").AsBoolean();
    report.Rows.push_back(std::move(row));
  }
  FRows.Close();

  SetPeriod(FSummary, period);
  Open(FSummary);
  const auto total = [this](const char* name) { return FSummary.FieldByName(name); };
  TReconciliationSummary& summary = report.Summary;
  summary.LineCount = static_cast<int>(total("nr_linii").AsInteger());
  summary.LinesAmount = total("suma_linii").AsFloat();
  summary.ReceiptsAmount = total("suma_incasari").AsFloat();
  summary.OpenInvoicesAmount = total("rest_facturi").AsFloat();
  summary.CommissionAmount = total("suma_comision").AsFloat();
  summary.DeductionsAmount = total("suma_deduceri").AsFloat();
  summary.PayoutsAmount = OptionalFloat(total("suma_plati"));
  summary.PayoutsMissing = total("plata_motiv").AsString();
  FSummary.Close();
  return report;
}

} // namespace wv
