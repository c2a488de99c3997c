#include "ReceiptGeneration.h"

#include "Exception.h"

namespace wv {

bool HasReceiptType(const std::string& transactionType) {
  return transactionType == "Sale" || transactionType == "Return";
}

TReceiptGeneration::TReceiptGeneration(TPgConnection& conZud, const std::string& user)
    : o_generare_incasare_trendyol(conZud, "o_generare_incasare_trendyol",
                                   {{"pemitent", TPgType::Text},
                                    {"ptransactiondate", TPgType::DateTime},
                                    {"ptransactionno", TPgType::Text}}),
      FUser(user) {}

bool TReceiptGeneration::Sendable(const TReceiptLine& line) {
  return !line.NrCh && HasReceiptType(line.TransactionType);
}

void TReceiptGeneration::Send(const TReceiptLine& line) {
  o_generare_incasare_trendyol.ParamByName("pEmitent").SetAsString(FUser);
  // The date goes back in the server's own text: a time with microseconds still matches.
  o_generare_incasare_trendyol.ParamByName("pTransactionDate").SetAsString(line.TransactionDate);
  o_generare_incasare_trendyol.ParamByName("pTransactionNo").SetAsString(line.TransactionNo);
  o_generare_incasare_trendyol.ExecProc();
}

void TReceiptGeneration::ImportCurrent(TReceiptLog& log) {
  const std::optional<TReceiptLine> line = log.RecordCount() > 0 ? log.FocusedLine() : std::nullopt;
  if (!line)
    throw Exception("Nu aveti inregistrari.");
  if (line->NrCh)
    throw Exception("Incasarea este deja importata. DataCh=" +
                    (line->DataCh ? FormatDateTime(FormatSettings().ShortDateFormat, *line->DataCh)
                                  : std::string()) +
                    ", NrCh=" + *line->NrCh);
  if (!HasReceiptType(line->TransactionType))
    throw Exception(R"(Se importa doar incasarile cu transaction_type = "Sale" sau "Return")");
  Send(*line);
  log.ReRead();
}

void TReceiptGeneration::ImportAll(TReceiptLog& log, const TProgress& progress,
                                   const TBetweenSends& betweenSends) {
  if (!log.Active())
    throw Exception(R"(Apasati butonul "Cauta")");
  log.ReRead();
  if (log.RecordCount() == 0)
    throw Exception("Nu aveti inregistrari");
  const int counted = log.VisibleCount();
  int sent = 0;
  progress(0, 0, counted);
  for (int row = 0; row < counted; ++row) {
    log.FocusVisibleRow(row);
    const std::optional<TReceiptLine> line = log.FocusedLine();
    if (line && Sendable(*line)) {
      Send(*line);
      progress(row + 1, ++sent, counted);
      betweenSends();
    }
  }
  log.ReRead();
}

} // namespace wv
