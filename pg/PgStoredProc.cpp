#include "PgStoredProc.h"

namespace wv {
namespace {
std::string CallStatement(const std::string& functionName,
                          const std::vector<TPgProcParam>& params) {
  std::string sql = "SELECT * FROM " + functionName + "(";
  for (std::size_t i = 0; i < params.size(); ++i)
    sql += (i == 0 ? ":" : ", :") + params[i].Name;
  return sql + ")";
}
} // namespace

TPgStoredProc::TPgStoredProc(TPgConnection& connection, const std::string& functionName,
                             const std::vector<TPgProcParam>& params)
    : FQuery(connection, CallStatement(functionName, params)) {
  for (const TPgProcParam& param : params)
    FQuery.ParamByName(param.Name).SetDataType(param.Type);
}

void TPgStoredProc::ExecProc(TPgArgs args) {
  FQuery.Open(args);
  FQuery.Close();
}

} // namespace wv
