#pragma once
// A statement with :name parameters over a connection, read as a dataset: open, close,
// refresh, active, record count, a current row moved by First/Next, and fields by name.
// Parameters default to text; a query declares another type where the server needs it.

#include "PgArg.h"
#include "PgConnection.h"
#include "PgField.h"
#include "PgNamedParams.h"
#include "PgParam.h"

#include <string>
#include <vector>

namespace wv {

class TPgQuery {
public:
  TPgQuery(TPgConnection& connection, std::string sql);

  TPgConnection& Connection() const { return FConnection; }
  const std::string& Sql() const { return FSql; }

  // The parameter of that name, letter case aside; throws for a name the statement lacks.
  TPgParam& ParamByName(const std::string& name);

  void Open();
  // Runs the statement afresh with these values of its parameters (the others keep theirs).
  void Open(TPgArgs args);
  void Close();
  // Re-runs the statement with the current parameter values and keeps the current row
  // number where the new rows allow it.
  void Refresh();
  bool Active() const { return static_cast<bool>(FResult); }

  int RecordCount() const;
  int RecNo() const { return FRow; } // 0-based; -1 without rows
  void SetRecNo(int row);
  void First() { SetRecNo(0); }
  void Next() { SetRecNo(FRow + 1); }
  bool Eof() const { return FRow < 0 || FRow >= RecordCount(); }

  int FieldCount() const;
  std::string FieldName(int column) const;
  int FieldIndex(const std::string& name) const; // -1 when absent
  // A field of the current row; throws for a name the result lacks.
  TPgField FieldByName(const std::string& name) const;
  TPgField Field(int row, int column) const;

private:
  void Run();

  TPgConnection& FConnection;
  std::string FSql;
  TPgPositionalStatement FStatement;
  std::vector<TPgParam> FParams;
  TPgResultPtr FResult;
  int FRow = -1;
};

} // namespace wv
