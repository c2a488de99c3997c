#pragma once
// Receipt generation: asks the company database to generate the receipt of the current log
// line, or of every line the grid shows that has none yet. Decides which lines are sent, in
// which order and with which values, and what the user is told; the log and its grid are
// reached through TReceiptLog so the rules run the same against the window and in tests.

#include "PgStoredProc.h"
#include "SettlementLog.h"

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
class TReceiptLog : public virtual TSettlementLog {
public:
  virtual int RecordCount() const = 0;
  // The grid's focused line, or none.
  virtual std::optional<TReceiptLine> FocusedLine() const = 0;
  // The rows that pass the grid's filter.
  virtual int VisibleCount() const = 0;
  // Focuses the row at that position in the order and under the filter the grid shows.
  virtual void FocusVisibleRow(int row) = 0;
};

// Only sales and returns have receipts (letter case included).
bool HasReceiptType(const std::string& transactionType);

class TReceiptGeneration {
public:
  // `user` is read at each call: the login sets it after this object is made.
  TReceiptGeneration(TPgConnection& conZud, const std::string& user);

  // The current line; refusals and server failures throw with the message the user sees.
  void ImportCurrent(TReceiptLog& log);

  // Once the rows are counted, then after each line sent: rows walked so far, lines sent,
  // rows counted at the start. Only shows them: it must not handle the user's input.
  using TProgress = std::function<void(int walked, int sent, int counted)>;
  // After each line sent, and only then: the window repaints and handles pending input.
  using TBetweenSends = std::function<void()>;

  // Every line the grid shows, from the top, that has no receipt and is a sale or a return.
  // The rows are visited by their position in the grid counted at the start, so a click
  // that moves the focus meanwhile neither skips a line nor sends one twice; the window
  // keeps the grid's order and filter as they are while the walk runs. Stops at the first
  // failure, without the closing re-read.
  void ImportAll(TReceiptLog& log, const TProgress& progress, const TBetweenSends& betweenSends);

  static bool Sendable(const TReceiptLine& line);

  // Generates the receipt of one line, whatever the grid shows (the reconciliation's
  // missing receipts); the server refuses a line that has one.
  void Send(const TReceiptLine& line);

private:
  TPgStoredProc o_generare_incasare_trendyol;
  const std::string& FUser;
};

} // namespace wv
