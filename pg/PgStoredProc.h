#pragma once
// A call of a server function with declared, typed parameters, run as
// "SELECT * FROM name(:p1, :p2, ...)"; its rows are not read.

#include "PgQuery.h"

#include <string>
#include <utility>
#include <vector>

namespace wv {

struct TPgProcParam {
  std::string Name;
  TPgType Type;
};

class TPgStoredProc {
public:
  TPgStoredProc(TPgConnection& connection, const std::string& functionName,
                const std::vector<TPgProcParam>& params);

  const std::string& Sql() const { return FQuery.Sql(); }
  // Calls the function with these values of its parameters.
  void ExecProc(TPgArgs args);

private:
  TPgQuery FQuery;
};

} // namespace wv
