#pragma once
// Receipt generation: asks the company database to generate the receipt of the current log
// line, or of every line the grid shows that has none yet. Decides which lines are sent, in
// which order and with which values, and what the user is told, a summary of what was done
// among it. The log is the window's session; its grid is reached through TReceiptGrid so the
// rules run the same against the window and in tests.

#include "PgStoredProc.h"
#include "ReceiptGrid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wv {

class TLogSession;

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

// Only sales and returns have receipts (letter case included).
bool HasReceiptType(const std::string& transactionType);

class TReceiptGeneration {
public:
  // `user` is read at each call: the login sets it after this object is made.
  TReceiptGeneration(TPgConnection& conZud, const std::string& user, TLogSession& log);

  // The current line; refusals and server failures throw with the message the user sees.
  // Once the line is sent, the box says whether the log shows its receipt.
  void ImportCurrent(TReceiptGrid& grid);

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
  void ImportAll(TReceiptGrid& grid, const TProgress& progress, const TBetweenSends& betweenSends);

  // Generates the receipt of one line, whatever the grid shows (the reconciliation's
  // missing receipts); the server refuses a line that has one.
  void Send(const TReceiptLine& line);

private:
  // After the closing re-read: the lines sent are made or failed by what the log shows.
  static void CountSent(const TReceiptGrid& grid, const std::vector<TReceiptLine>& sent,
                        TReceiptWalkSummary& summary);

  TPgStoredProc o_generare_incasare_trendyol;
  const std::string& FUser;
  TLogSession& FLog;
};

} // namespace wv
