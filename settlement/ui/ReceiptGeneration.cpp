#include "ReceiptGeneration.h"

#include "Dialogs.h"
#include "Exception.h"
#include "LogSession.h"

#include <set>
#include <utility>

namespace wv {

bool HasReceiptType(const std::string& transactionType) {
  return transactionType == "Sale" || transactionType == "Return";
}

std::string ReceiptWalkText(const TReceiptWalkSummary& summary) {
  const auto count = [](const char* what, int number) {
    return "\n" + std::string(what) + ": " + std::to_string(number);
  };
  std::string text = summary.Stopped ? "Importul incasarilor in ZUD s-a oprit la o eroare, "
                                       "aratata dupa acest mesaj."
                                     : "Importul incasarilor in ZUD s-a incheiat.";
  text += count("Incasari generate", summary.Made);
  text += count("Linii care aveau deja incasare", summary.HadReceipt);
  text += count(R"(Linii de alt tip decat "Sale" sau "Return")", summary.OtherType);
  text += count("Linii esuate", summary.Failed);
  if (summary.Stopped)
    text += count("Linii netrimise", summary.NotReached);
  else if (summary.Failed > 0)
    text += " (motivul este in coloana err_ins_zud)";
  return text;
}

TReceiptGeneration::TReceiptGeneration(TPgConnection& conZud, const std::string& user,
                                       TLogSession& log)
    : o_generare_incasare_trendyol(conZud, "o_generare_incasare_trendyol",
                                   {{"pemitent", TPgType::Text},
                                    {"ptransactiondate", TPgType::DateTime},
                                    {"ptransactionno", TPgType::Text}}),
      FUser(user), FLog(log) {}

void TReceiptGeneration::Send(const TReceiptLine& line) {
  o_generare_incasare_trendyol.ParamByName("pEmitent").SetAsString(FUser);
  // The date goes back in the server's own text: a time with microseconds still matches.
  o_generare_incasare_trendyol.ParamByName("pTransactionDate").SetAsString(line.TransactionDate);
  o_generare_incasare_trendyol.ParamByName("pTransactionNo").SetAsString(line.TransactionNo);
  o_generare_incasare_trendyol.ExecProc();
}

void TReceiptGeneration::ImportCurrent(TReceiptGrid& grid) {
  const std::optional<TReceiptLine> line =
      grid.RecordCount() > 0 ? grid.FocusedLine() : std::nullopt;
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
  FLog.Read();
  TReceiptWalkSummary summary;
  CountSent(grid, {*line}, summary);
  ShowInformationBox(ReceiptWalkText(summary));
}

void TReceiptGeneration::ImportAll(TReceiptGrid& grid, const TProgress& progress,
                                   const TBetweenSends& betweenSends) {
  FLog.RequireRead();
  FLog.Read();
  if (grid.RecordCount() == 0)
    throw Exception("Nu aveti inregistrari");
  const int counted = grid.VisibleCount();
  TReceiptWalkSummary summary;
  std::vector<TReceiptLine> sent;
  progress(0, 0, counted);
  for (int row = 0; row < counted; ++row) {
    grid.FocusVisibleRow(row);
    const std::optional<TReceiptLine> line = grid.FocusedLine();
    if (!line)
      continue;
    if (line->NrCh) {
      ++summary.HadReceipt;
      continue;
    }
    if (!HasReceiptType(line->TransactionType)) {
      ++summary.OtherType;
      continue;
    }
    try {
      Send(*line);
    } catch (...) {
      summary.Made = static_cast<int>(sent.size());
      summary.Failed = 1;
      summary.Stopped = true;
      summary.NotReached = counted - row - 1;
      ShowInformationBox(ReceiptWalkText(summary));
      throw;
    }
    sent.push_back(*line);
    progress(row + 1, static_cast<int>(sent.size()), counted);
    betweenSends();
  }
  FLog.Read();
  CountSent(grid, sent, summary);
  ShowInformationBox(ReceiptWalkText(summary));
}

void TReceiptGeneration::CountSent(const TReceiptGrid& grid, const std::vector<TReceiptLine>& sent,
                                   TReceiptWalkSummary& summary) {
  if (sent.empty())
    return;
  // A server may take a line without making its receipt (keeping why in err_ins_zud); the
  // log read again says which lines have one. A line is found by its key: the transaction
  // date as the server wrote it, and its number.
  std::set<std::pair<std::string, std::string>> keys;
  for (const TReceiptLine& line : sent)
    keys.emplace(line.TransactionDate, line.TransactionNo);
  int withoutReceipt = 0;
  for (int record = 0; record < grid.RecordCount(); ++record) {
    const TReceiptLine line = grid.Line(record);
    if (!line.NrCh && keys.contains({line.TransactionDate, line.TransactionNo}))
      ++withoutReceipt;
  }
  summary.Made += static_cast<int>(sent.size()) - withoutReceipt;
  summary.Failed += withoutReceipt;
}

} // namespace wv
