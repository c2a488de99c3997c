#pragma once
// Typed values of parameters and fields. Values travel as text in PostgreSQL's own
// formats (ISO dates, "." decimals), which never depend on the user's regional settings.

#include "DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wv {

enum class TPgType { Text, Integer, Numeric, Date, DateTime, Boolean };

// The server's type OID for a parameter of this type.
unsigned PgTypeOid(TPgType type);

// The type of a result column with this OID; anything unknown reads as text.
TPgType PgTypeOfOid(unsigned oid);

std::string PgDateText(TDateTime value);
std::string PgDateTimeText(TDateTime value);
std::string PgFloatText(double value);

// Conversions of the server's text; throw EConvertError for text of another kind.
std::int64_t PgIntegerOf(const std::string& text);
double PgFloatOf(const std::string& text);
TDateTime PgDateTimeOf(const std::string& text); // "yyyy-mm-dd[ hh:mm:ss[.ffffff]][+tz]"
bool PgBooleanOf(const std::string& text);

} // namespace wv
