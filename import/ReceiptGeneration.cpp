#include "ReceiptGeneration.h"

#include "Exception.h"

#include <set>
#include <utility>

namespace wv {

TReceiptGeneration::TReceiptGeneration(TPgConnection& conZud, const std::string& user)
    : o_generare_incasare_trendyol(conZud, "o_generare_incasare_trendyol",
                                   {{"pemitent", TPgType::Text},
                                    {"ptransactiondate", TPgType::DateTime},
                                    {"ptransactionno", TPgType::Text}}),
      FUser(user) {}

bool TReceiptGeneration::Sendable(const TReceiptLine& line) {
  return !line.NrCh && (line.TransactionType == "Sale" || line.TransactionType == "Return");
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
  if (line->TransactionType != "Sale" && line->TransactionType != "Return")
    throw Exception(R"(Se importa doar incasarile cu transaction_type = "Sale" sau "Return")");
  Send(*line);
  log.ReRead();
}

void TReceiptGeneration::ImportAll(TReceiptLog& log, const TProgress& progress) {
  if (!log.Active())
    throw Exception(R"(Apasati butonul "Cauta")");
  log.ReRead();
  if (log.RecordCount() == 0)
    throw Exception("Nu aveti inregistrari");
  log.FocusFirst();
  const int counted = log.VisibleCount();
  // The grid is not re-read during the walk, so a line sent earlier still shows no receipt;
  // should the user move the focus back onto it, it must not be sent a second time.
  std::set<std::pair<std::string, std::string>> sent;
  progress(0, 0, counted);
  for (int step = 0; step < counted; ++step) {
    const std::optional<TReceiptLine> line = log.FocusedLine();
    if (line && Sendable(*line) &&
        sent.emplace(line->TransactionDate, line->TransactionNo).second) {
      Send(*line);
      progress(step + 1, static_cast<int>(sent.size()), counted);
    }
    log.FocusNext();
  }
  log.ReRead();
}

} // namespace wv
