#pragma once
// One value of a result row, read by type. A null reads as empty text, zero or false.

#include "PgValue.h"

#include <string>

struct pg_result;

namespace wv {

class TPgField {
public:
  TPgField(const pg_result* result, int row, int column)
      : FResult(result), FRow(row), FColumn(column) {}

  std::string Name() const;
  TPgType DataType() const;
  bool IsNull() const;
  std::string AsString() const;
  std::int64_t AsInteger() const;
  double AsFloat() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;

private:
  const pg_result* FResult;
  int FRow;
  int FColumn;
};

} // namespace wv
