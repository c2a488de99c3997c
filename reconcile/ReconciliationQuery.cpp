#include "ReconciliationQuery.h"

#include "PgError.h"
#include "ReconciliationText.h"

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

void Open(TPgQuery& query, const TReconciliationPeriod& period) {
  try {
    query.Open({{"pDeLa", period.From}, {"pPanaLa", period.To}});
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
      FChains(conZud, "select * from zud_reconciliere_lanturi(:pDeLa, :pPanaLa)"),
      FPaymentOrders(conZud, "select * from zud_reconciliere_ordine_plata(:pDeLa, :pPanaLa)") {
  for (TPgQuery* query : {&FRows, &FChains, &FPaymentOrders}) {
    query->ParamByName("pDeLa").SetDataType(TPgType::Date);
    query->ParamByName("pPanaLa").SetDataType(TPgType::Date);
  }
}

TReconciliationReport TReconciliationQuery::Read(const TReconciliationPeriod& period) {
  CheckReconciliationPeriod(period);
  TReconciliationReport report;
  report.Period = period;

  Open(FRows, period);
  const int count = FRows.RecordCount();
  report.Rows.reserve(static_cast<std::size_t>(count));
  const auto field = [this](const char* name) { return FRows.FieldByName(name); };
  for (FRows.First(); !FRows.Eof(); FRows.Next()) {
    TReconciliationRow row;
    row.Check = field("cod").AsString();
    ReconciliationCheck(row.Check);
    // The server writes days as yyyy-mm-dd; the desk shows them as its regional settings do.
    row.Reason = RegionalDays(field("motiv").AsString());
    row.TransactionDateText = field("transaction_date").AsString();
    row.TransactionDate = OptionalDate(field("transaction_date"));
    row.TransactionNo = field("transaction_no").AsString();
    row.TransactionType = field("transaction_type").AsString();
    row.PaymentDate = OptionalDate(field("payment_date"));
    row.OrderDate = OptionalDate(field("order_date"));
    row.OrderNumber = field("order_number").AsString();
    row.Documents = RegionalDays(field("documente").AsString());
    row.LineCount = static_cast<int>(field("nr_linii").AsInteger());
    row.LinesAmount = OptionalFloat(field("suma_linii"));
    row.ErpAmount = OptionalFloat(field("suma_zud"));
    row.Difference = OptionalFloat(field("diferenta"));
    row.MissingReceipt = field("incasare_lipsa").AsBoolean();
    report.Rows.push_back(std::move(row));
  }
  FRows.Close();

  Open(FChains, period);
  const auto figure = [this](const char* name) { return FChains.FieldByName(name); };
  for (FChains.First(); !FChains.Eof(); FChains.Next()) {
    TReconciliationChain& chain = report.Chains.emplace_back();
    chain.Currency = figure("moneda").AsString();
    chain.LineCount = static_cast<int>(figure("nr_linii").AsInteger());
    chain.LinesAmount = figure("suma_linii").AsFloat();
    chain.ReceiptsAmount = figure("suma_incasari").AsFloat();
    chain.OpenInvoicesAmount = figure("rest_facturi").AsFloat();
    chain.TransitAtStart = OptionalFloat(figure("tranzit_inceput"));
    chain.LinesRevenue = OptionalFloat(figure("venit_linii"));
    chain.Netted = OptionalFloat(figure("retineri"));
    chain.Paid = OptionalFloat(figure("plati"));
    chain.TransitAtEnd = OptionalFloat(figure("tranzit_sfarsit"));
    chain.PayoutsMissing = figure("plati_motiv").AsString();
  }
  FChains.Close();

  Open(FPaymentOrders, period);
  const auto order = [this](const char* name) { return FPaymentOrders.FieldByName(name); };
  for (FPaymentOrders.First(); !FPaymentOrders.Eof(); FPaymentOrders.Next())
    report.PaymentOrders.push_back(
        {order("payment_order_id").AsString(), order("data_plata").AsDateTime(),
         order("platit").AsFloat(), static_cast<int>(order("nr_linii").AsInteger()),
         order("venit").AsFloat(), order("deduceri").AsFloat(), order("diferenta").AsFloat()});
  FPaymentOrders.Close();
  return report;
}

} // namespace wv
