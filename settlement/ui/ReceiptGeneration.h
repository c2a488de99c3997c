#pragma once
// Receipt generation: asks the company database to generate the receipt of the current log
// line, of every line the grid shows that has none yet, or of the lines the reconciliation
// found without one. Decides which lines are sent, in which order and with which values, and
// what the user is told: one walk and one summary for the log's and the reconciliation's
// windows. The log is the window's session; its grid is reached through TReceiptGrid so the
// rules run the same against the window and in tests.

#include "PgStoredProc.h"
#include "ReceiptGrid.h"

#include <exception>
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

  // Whether a line sent has its receipt, by what was read again after the walk.
  using THasReceipt = std::function<bool(const TReceiptLine&)>;

  // The lines the reconciliation found without a receipt, whatever the grid shows, walked as
  // ImportAll walks the grid's, without the log's re-read (the log need not have been read).
  // `readAgain` runs after the walk, also when it stopped, reads again what tells whether a
  // line sent has its receipt (the reconciliation computes its report again) and says it;
  // then the box says what was done, as after ImportAll.
  void ImportLines(const std::vector<TReceiptLine>& lines, const TProgress& progress,
                   const std::function<THasReceipt()>& readAgain);

private:
  struct TWalk {
    TReceiptWalkSummary Summary;
    std::vector<TReceiptLine> Sent;
    std::exception_ptr Failure; // the refusal the walk stopped at
  };
  // The walk itself: visits `counted` lines in order, skips those with a receipt or of
  // another type, sends the others, and stops at the first refusal.
  TWalk Walk(int counted, const std::function<std::optional<TReceiptLine>(int)>& lineAt,
             const TProgress& progress, const TBetweenSends& betweenSends);
  // After what the walk changed is read again: the lines sent are made or failed by
  // `hasReceipt`; the box says what was done, and a refusal is thrown after it.
  static void Finish(TWalk& walk, const THasReceipt& hasReceipt);
  void Send(const TReceiptLine& line);

  TPgStoredProc o_generare_incasare_trendyol;
  const std::string& FUser;
  TLogSession& FLog;
};

} // namespace wv
