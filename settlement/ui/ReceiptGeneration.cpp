#include "ReceiptGeneration.h"

#include "Dialogs.h"
#include "Exception.h"
#include "LogSession.h"

#include <map>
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
  // The date goes back in the server's own text: a time with microseconds still matches.
  o_generare_incasare_trendyol.ExecProc({{"pEmitent", FUser},
                                         {"pTransactionDate", line.TransactionDate},
                                         {"pTransactionNo", line.TransactionNo}});
}

namespace {
// Whether a line sent has its receipt in the log read again. A server may take a line without
// making its receipt (keeping why in err_ins_zud). A line is found by its key: the
// transaction date as the server wrote it, and its number.
TReceiptGeneration::THasReceipt ReceiptInLog(const TReceiptGrid& grid) {
  std::map<std::pair<std::string, std::string>, bool> hasReceipt;
  for (int record = 0; record < grid.RecordCount(); ++record) {
    const TReceiptLine line = grid.Line(record);
    hasReceipt.emplace(std::pair{line.TransactionDate, line.TransactionNo}, line.NrCh.has_value());
  }
  return [hasReceipt = std::move(hasReceipt)](const TReceiptLine& sent) {
    const auto found = hasReceipt.find({sent.TransactionDate, sent.TransactionNo});
    return found != hasReceipt.end() && found->second;
  };
}
} // namespace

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
  TWalk walk;
  walk.Sent.push_back(*line);
  Finish(walk, ReceiptInLog(grid));
}

void TReceiptGeneration::ImportAll(TReceiptGrid& grid, const TProgress& progress,
                                   const TBetweenSends& betweenSends) {
  FLog.RequireRead();
  FLog.Read();
  if (grid.RecordCount() == 0)
    throw Exception("Nu aveti inregistrari");
  TWalk walk = Walk(
      grid.VisibleCount(),
      [&grid](int row) {
        grid.FocusVisibleRow(row);
        return grid.FocusedLine();
      },
      progress, betweenSends);
  // A walk stopped by a refusal ends there, without the closing re-read.
  if (!walk.Failure)
    FLog.Read();
  Finish(walk, ReceiptInLog(grid));
}

void TReceiptGeneration::ImportLines(const std::vector<TReceiptLine>& lines,
                                     const TProgress& progress,
                                     const std::function<THasReceipt()>& readAgain) {
  TWalk walk = Walk(
      static_cast<int>(lines.size()),
      [&lines](int row) { return lines[static_cast<std::size_t>(row)]; }, progress, [] {});
  THasReceipt hasReceipt;
  try {
    hasReceipt = readAgain();
  } catch (...) {
    // What was read again is what counts the lines made; the walk's own refusal, if any, is
    // the failure the user is told.
    if (!walk.Failure)
      throw;
  }
  Finish(walk, hasReceipt);
}

TReceiptGeneration::TWalk
TReceiptGeneration::Walk(int counted, const std::function<std::optional<TReceiptLine>(int)>& lineAt,
                         const TProgress& progress, const TBetweenSends& betweenSends) {
  TWalk walk;
  progress(0, 0, counted);
  for (int row = 0; row < counted; ++row) {
    const std::optional<TReceiptLine> line = lineAt(row);
    if (!line)
      continue;
    if (line->NrCh) {
      ++walk.Summary.HadReceipt;
      continue;
    }
    if (!HasReceiptType(line->TransactionType)) {
      ++walk.Summary.OtherType;
      continue;
    }
    try {
      Send(*line);
    } catch (...) {
      walk.Failure = std::current_exception();
      walk.Summary.Stopped = true;
      walk.Summary.NotReached = counted - row - 1;
      return walk;
    }
    walk.Sent.push_back(*line);
    progress(row + 1, static_cast<int>(walk.Sent.size()), counted);
    betweenSends();
  }
  return walk;
}

void TReceiptGeneration::Finish(TWalk& walk, const THasReceipt& hasReceipt) {
  TReceiptWalkSummary& summary = walk.Summary;
  if (walk.Failure) {
    // The lines before the refused one were taken; the refused one failed.
    summary.Made = static_cast<int>(walk.Sent.size());
    summary.Failed = 1;
  } else {
    for (const TReceiptLine& line : walk.Sent)
      ++(hasReceipt(line) ? summary.Made : summary.Failed);
  }
  ShowInformationBox(ReceiptWalkText(summary));
  if (walk.Failure)
    std::rethrow_exception(walk.Failure);
}

} // namespace wv
