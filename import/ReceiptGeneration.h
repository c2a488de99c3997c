#pragma once
// Receipt generation: asks the company database to generate the receipt of the current log
// line, or of every line the grid shows that has none yet. Decides which lines are sent, in
// which order and with which values, and what the user is told, a summary of what was done
// among it; the log and its grid are reached through TReceiptLog so the rules run the same
// against the window and in tests.

#include "PgStoredProc.h"
#include "SettlementLog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wv {

class TLogRows;

// A log line as the generation sees it.
struct TReceiptLine {
  std::string TransactionDate; // the server's own text of the date and time
  std::string TransactionNo;
  std::string TransactionType;
  std::optional<TDateTime> DataCh;
  std::optional<std::string> NrCh; // none: the line has no receipt yet
};

// The line at a row of one read of the log.
TReceiptLine ReceiptLineAt(const TLogRows& rows, int row);

// What a walk over the lines did, as the box after it tells the user.
struct TReceiptWalkSummary {
  int Made = 0;         // lines sent whose receipt the log shows
  int HadReceipt = 0;   // skipped: they had a receipt already
  int OtherType = 0;    // skipped: neither a sale nor a return
  int Failed = 0;       // sent, and refused or without a receipt in the log afterwards
  bool Stopped = false; // the server refused a line, and the walk ended there
  int NotReached = 0;   // lines after the refused one, not looked at
};

// The text of the box: the four counts, and how the walk ended.
std::string ReceiptWalkText(const TReceiptWalkSummary& summary);

// What the generation needs of the log query and the grid over it.
class TReceiptLog : public virtual TSettlementLog {
public:
  virtual int RecordCount() const = 0;
  // The line at a row of the log in its own order, 0 to RecordCount() - 1.
  virtual TReceiptLine Line(int record) const = 0;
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
  // Once the line is sent, the box says whether the log shows its receipt.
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
  // failure, without the closing re-read. Once the rows are counted, the box says what was
  // done, with the failure's own message after it when the walk stopped.
  void ImportAll(TReceiptLog& log, const TProgress& progress, const TBetweenSends& betweenSends);

  // Generates the receipt of one line, whatever the grid shows (the reconciliation's
  // missing receipts); the server refuses a line that has one.
  void Send(const TReceiptLine& line);

private:
  // After the closing re-read: the lines sent are made or failed by what the log shows.
  static void CountSent(const TReceiptLog& log, const std::vector<TReceiptLine>& sent,
                        TReceiptWalkSummary& summary);

  TPgStoredProc o_generare_incasare_trendyol;
  const std::string& FUser;
};

} // namespace wv
