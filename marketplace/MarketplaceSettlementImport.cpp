#include "MarketplaceSettlementImport.h"

#include "CurlTransport.h"
#include "Exception.h"
#include "FormatSettings.h"
#include "PgQuery.h"
#include "SettlementJson.h"

namespace wv {

TMarketplaceSettlementImport::TMarketplaceSettlementImport(TPgConnection& conZud)
    : FConnection(conZud) {}

TMarketplaceImportResult TMarketplaceSettlementImport::Send(const TMarketplaceDocument& document) {
  TMarketplaceImportResult result;
  result.LinesFailure = document.LinesFailure;
  result.PayoutsFailure = document.PayoutsFailure;
  result.NotServed = document.NotServed;
  result.Unanswered = document.Unanswered;
  if (!result.LinesFailure)
    try {
      result.Lines = SendLines(document);
    } catch (const Exception& error) {
      result.LinesFailure = error.Message();
    }
  if (!result.PayoutsFailure)
    try {
      result.Payouts = SendPayouts(document);
    } catch (const Exception& error) {
      result.PayoutsFailure = error.Message();
    }
  return result;
}

TApiLogCounts TMarketplaceSettlementImport::SendLines(const TMarketplaceDocument& document) {
  CheckDates(document);
  TPgQuery call(FConnection, "SELECT * FROM o_incasari_trendyol_api_ins(:pjsonincastrendyol, "
                             ":pjsonplata, :pjsonpreluari)");
  call.Open({{"pJsonIncasTrendyol", document.Text},
             {"pJsonPlata", document.LinePayouts},
             {"pJsonPreluari", document.LineFetches}});
  return {{call.FieldByName("linii_noi").AsInteger(),
           call.FieldByName("linii_existente").AsInteger(),
           call.FieldByName("linii_completate").AsInteger()},
          call.FieldByName("data_platii_schimbata").AsInteger(),
          call.FieldByName("serie_factura_schimbata").AsInteger(),
          call.FieldByName("ordin_plata_schimbat").AsInteger()};
}

TPayoutCounts TMarketplaceSettlementImport::SendPayouts(const TMarketplaceDocument& document) {
  TPgQuery call(FConnection, "SELECT * FROM o_plati_trendyol_ins(:pjsonplati, :pjsonpreluari)");
  call.Open({{"pJsonPlati", document.Payouts}, {"pJsonPreluari", document.PayoutFetches}});
  return {call.FieldByName("plati_noi").AsInteger(),
          call.FieldByName("plati_schimbate").AsInteger()};
}

// A stored line is the same line when its transaction date is the instant the log makes of
// the document's date text, read by the log function's own rule. Comparing the stored date
// written back as text lost what the text does not carry: a record at 00:00:00.500 is
// written "00:00:00" (the time pattern has no milliseconds), stored as midnight, and a
// midnight reads back as the date alone, so every later fetch over it stopped here.
void TMarketplaceSettlementImport::CheckDates(const TMarketplaceDocument& document) {
  if (document.Keys.empty())
    return;
  std::string lines = "[";
  for (const auto& [number, date] : document.Keys) {
    lines += lines.size() > 1 ? ",[" : "[";
    AppendJsonString(lines, number);
    lines += ',';
    AppendJsonString(lines, date);
    lines += ']';
  }
  lines += ']';
  TPgQuery query(
      FConnection,
      "SELECT l.transaction_no, l.transaction_date, d.data "
      "FROM (SELECT e->>0 AS nr, e->>1 AS data, o, "
      "             zud_data_din_parti(zud_data_parti(e->>1)) AS clipa "
      "      FROM json_array_elements(CAST(:plinii AS json)) WITH ORDINALITY AS x(e, o)) d "
      "JOIN log_incasari_trendyol l "
      "  ON l.transaction_no = btrim(d.nr) AND l.transaction_date <> d.clipa "
      "ORDER BY d.o, l.transaction_date LIMIT 1");
  query.Open({{"plinii", lines}});
  if (query.Eof())
    return;
  const TFormatSettings& settings = FormatSettings();
  throw Exception("Tranzactia " + query.FieldByName("transaction_no").AsString() +
                  " este deja in jurnal cu data " +
                  FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat,
                                 query.FieldByName("transaction_date").AsDateTime(), settings) +
                  ", iar Trendyol o da cu data " + query.FieldByName("data").AsString() +
                  ". Verificati fusul orar din tabela trendyol_api_cont (fus_orar). "
                  "Nu s-a salvat nimic");
}

TMarketplaceImportResult ImportMarketplaceSettlements(TPgConnection& conZud,
                                                      const TTransportFactory& transport,
                                                      TMarketplaceClock& clock, TCalendarDay from,
                                                      TCalendarDay to,
                                                      const TMarketplaceImportSteps& steps) {
  const TMarketplaceCredentials credentials = MarketplaceCredentialsFromTable(conZud);
  const std::unique_ptr<THttpTransport> http =
      transport ? transport(credentials)
                : std::make_unique<TCurlTransport>(credentials.ApiKey, credentials.ApiSecret);
  const TMarketplaceDocument document = FetchMarketplaceSettlements(
      credentials, *http, clock, from, to,
      ReadMarketplaceFetchPlan(conZud, credentials.StoreFrontCode, from, to), steps.Progress);
  TMarketplaceSettlementImport import(conZud);
  if (!steps.Storing)
    return import.Send(document);
  const auto lines = static_cast<std::int64_t>(document.Keys.size());
  steps.Storing(lines);
  const TPgWaitScope waiting(conZud, [&steps, lines] { steps.Storing(lines); });
  return import.Send(document);
}

namespace {

void AddCount(std::string& text, const char* name, std::int64_t count) {
  text += std::string(name) + ": " + std::to_string(count) + "\n";
}

void AddList(std::string& text, const char* name, const std::vector<std::string>& items) {
  if (items.empty())
    return;
  text += name;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? ": " : ", ") + items[i];
  text += "\n";
}

} // namespace

std::string ImportSummaryText(const TMarketplaceImportResult& result) {
  std::string text;
  if (!result.LinesFailure) {
    text += SettlementLogCountsText(result.Lines) + "\n";
    AddCount(text, "Linii cu data platii schimbata", result.Lines.PaymentDates);
    AddCount(text, "Linii cu seria facturii de comision schimbata", result.Lines.Serials);
    AddCount(text, "Linii cu ordinul de plata primit sau schimbat", result.Lines.PaymentOrders);
  }
  if (!result.PayoutsFailure) {
    AddCount(text, "Inregistrari de plata noi", result.Payouts.New);
    AddCount(text, "Inregistrari de plata schimbate", result.Payouts.Changed);
  }
  AddList(text, "Tipuri de tranzactii pe care magazinul nu le da", result.NotServed);
  AddList(text, "Trendyol a raspuns cu eroare de server, luate ca fara inregistrari",
          result.Unanswered);
  if (!text.empty())
    text.pop_back();
  return text;
}

std::string ImportFailureText(const TMarketplaceImportResult& result) {
  std::string text;
  if (result.LinesFailure)
    text += "Liniile decontarilor nu au fost salvate: " + *result.LinesFailure;
  if (result.PayoutsFailure)
    text +=
        std::string(text.empty() ? "" : "\n") +
        "Platile (ordinele de plata si ce retin ele) nu au fost salvate: " + *result.PayoutsFailure;
  return text;
}

} // namespace wv
