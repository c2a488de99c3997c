#pragma once
// The settlement log query: the log lines from a start date, each joined with its order,
// invoice, receipt, allocation and rest to collect. Read-only. Each read copies the rows out
// and releases the server's result, so a long log is held once, not twice.

#include "DateTime.h"
#include "LogRows.h"
#include "PgQuery.h"

namespace wv {

class TPgConnection;

class TLogQuery {
public:
  explicit TLogQuery(TPgConnection& conZud);

  const std::string& Sql() const { return FQuery.Sql(); }
  // The first day shown (transaction_date at or after its start).
  void SetDataIncep(TDateTime date);

  // Open after the first successful read, and from then on.
  bool Active() const { return FActive; }
  // Runs the statement with the current start date and returns the rows; a failure throws
  // the database layer's error and leaves the state as it was.
  TLogRows Read();

private:
  TPgQuery FQuery;
  bool FActive = false;
};

} // namespace wv
