#pragma once
// Receipt generation: asks the company database to generate the receipt of the current log
// line, or of every line the grid shows that has none yet. Decides which lines are sent, in
// which order and with which values, and what the user is told; the log and its grid are
// reached through TReceiptLog so the rules run the same against the window and in tests.

#include "PgStoredProc.h"

#include <functional>
#include <optional>
#include <string>

namespace wv {

// A log line as the generation sees it.
struct TReceiptLine {
  std::string TransactionDate; // the server's own text of the date and time
  std::string TransactionNo;
  std::string TransactionType;
  std::optional<TDateTime> DataCh;
  std::optional<std::string> NrCh; // none: the line has no receipt yet
};

// What the generation needs of the log query and the grid over it.
class TReceiptLog {
public:
  virtual ~TReceiptLog() = default;
  virtual bool Active() const = 0;
  virtual int RecordCount() const = 0;
  // Refreshes the log with its start date (opens it when closed).
  virtual void ReRead() = 0;
  // The grid's focused line, or none.
  virtual std::optional<TReceiptLine> FocusedLine() const = 0;
  virtual void FocusFirst() = 0;
  // The rows that pass the grid's filter.
  virtual int VisibleCount() const = 0;
  virtual void FocusNext() = 0;
};

class TReceiptGeneration {
public:
  // `user` is read at each call: the login sets it after this object is made.
  TReceiptGeneration(TPgConnection& conZud, const std::string& user);

  // The current line; refusals and server failures throw with the message the user sees.
  void ImportCurrent(TReceiptLog& log);

  // After each line sent: rows walked so far, lines sent, rows counted at the start. The
  // window repaints and handles input there.
  using TProgress = std::function<void(int walked, int sent, int counted)>;

  // Every line the grid shows, from the top, that has no receipt and is a sale or a return.
  // Stops at the first failure, without the closing re-read.
  void ImportAll(TReceiptLog& log, const TProgress& progress);

  static bool Sendable(const TReceiptLine& line);

private:
  void Send(const TReceiptLine& line);

  TPgStoredProc o_generare_incasare_trendyol;
  const std::string& FUser;
};

} // namespace wv
