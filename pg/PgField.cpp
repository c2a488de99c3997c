#include "PgField.h"

#include <libpq-fe.h>

namespace wv {

std::string TPgField::Name() const {
  return PQfname(FResult, FColumn);
}

TPgType TPgField::DataType() const {
  return PgTypeOfOid(PQftype(FResult, FColumn));
}

bool TPgField::IsNull() const {
  return PQgetisnull(FResult, FRow, FColumn) != 0;
}

std::string TPgField::AsString() const {
  return std::string(PQgetvalue(FResult, FRow, FColumn),
                     static_cast<std::size_t>(PQgetlength(FResult, FRow, FColumn)));
}

std::int64_t TPgField::AsInteger() const {
  return IsNull() ? 0 : PgIntegerOf(AsString());
}

double TPgField::AsFloat() const {
  return IsNull() ? 0 : PgFloatOf(AsString());
}

TDateTime TPgField::AsDateTime() const {
  return IsNull() ? 0 : PgDateTimeOf(AsString());
}

bool TPgField::AsBoolean() const {
  return !IsNull() && PgBooleanOf(AsString());
}

} // namespace wv
