#pragma once
// The settlement log as the import window's commands share it: the log query with its start
// date, the rule that every command starts from a log the user has read ("Cauta"), and
// whether the rows shown may be older than the database. The rows are shown by the window's
// view, which the session hands each read and each change of that mark.

#include "Calendar.h"
#include "PgQuery.h"

#include <functional>
#include <string>

namespace wv {

class TPgConnection;

// The log lines from the start date :pDataIncep (transaction_date at or after it), each
// joined with its order, invoice, receipt, allocation and rest to collect. Read-only.
std::string LogStatement();

// Where the session shows what it reads.
struct TLogView {
  // Given the open query of each read, to copy its rows out before the result is released,
  // so that a long log is held once, not twice.
  std::function<void(const TPgQuery&)> ShowRows;
  // Told whether the rows shown may be out of date: after a lost connection, until a read.
  std::function<void(bool)> ShowStale;
};

class TLogSession {
public:
  TLogSession(TPgConnection& conZud, TLogView view);

  // The first day read.
  void SetDataIncep(TCalendarDay day);

  // Read once (after the first "Cauta"), and from then on.
  bool IsRead() const { return FRead; }
  // Every command that stores lines or makes receipts starts from the log the user has read,
  // and fails with the same words before it.
  void RequireRead() const;

  // Runs the statement with the current start date and hands the rows to the view; a failure
  // throws the database layer's error and leaves the state and the rows shown as they were.
  void Read();

  // The rows shown may be out of date (the connection was lost while a command ran).
  void MarkStale();

private:
  TPgQuery FQuery;
  TLogView FView;
  bool FRead = false;
};

} // namespace wv
