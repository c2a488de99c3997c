#include "PgQuery.h"

#include "PgError.h"

#include <libpq-fe.h>

namespace wv {

TPgArg::TPgArg(std::string_view name, TCalendarDay day)
    : FName(name), FOwned(PgDateText(DayStart(day))) {}

TPgQuery::TPgQuery(TPgConnection& connection, std::string sql)
    : FConnection(connection), FSql(std::move(sql)), FStatement(ToPositional(FSql)) {
  FParams.reserve(FStatement.Names.size());
  for (const std::string& name : FStatement.Names)
    FParams.emplace_back(name, TPgType::Text);
}

TPgParam& TPgQuery::ParamByName(const std::string& name) {
  for (TPgParam& param : FParams)
    if (SameName(param.Name(), name))
      return param;
  throw Exception("Parameter '" + name + "' not found");
}

void TPgQuery::Run() {
  std::vector<TPgParamValue> values;
  values.reserve(FParams.size());
  for (const TPgParam& param : FParams)
    values.push_back({PgTypeOid(param.DataType()), param.IsNull() ? nullptr : &*param.Value()});
  FResult = FConnection.Execute(FStatement.Sql, values);
}

void TPgQuery::Open() {
  if (Active())
    return;
  Run();
  FRow = RecordCount() > 0 ? 0 : -1;
}

void TPgQuery::Open(TPgArgs args) {
  Close();
  for (const TPgArg& arg : args)
    ParamByName(std::string(arg.Name())).SetAsString(std::string(arg.Text()));
  Open();
}

void TPgQuery::Close() {
  FResult.reset();
  FRow = -1;
}

void TPgQuery::Refresh() {
  const int row = FRow;
  Run();
  const int count = RecordCount();
  FRow = count == 0 ? -1 : std::min(std::max(row, 0), count - 1);
}

int TPgQuery::RecordCount() const {
  return FResult ? PQntuples(FResult.get()) : 0;
}

void TPgQuery::SetRecNo(int row) {
  const int count = RecordCount();
  FRow = count == 0 ? -1 : std::min(std::max(row, 0), count);
}

int TPgQuery::FieldCount() const {
  return FResult ? PQnfields(FResult.get()) : 0;
}

std::string TPgQuery::FieldName(int column) const {
  return PQfname(FResult.get(), column);
}

int TPgQuery::FieldIndex(const std::string& name) const {
  for (int column = 0; column < FieldCount(); ++column)
    if (SameName(FieldName(column), name))
      return column;
  return -1;
}

TPgField TPgQuery::FieldByName(const std::string& name) const {
  const int column = FieldIndex(name);
  if (column < 0)
    throw Exception("Field '" + name + "' not found");
  if (Eof())
    throw Exception("No current record");
  return Field(FRow, column);
}

TPgField TPgQuery::Field(int row, int column) const {
  return TPgField(FResult.get(), row, column);
}

} // namespace wv
