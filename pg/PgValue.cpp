#include "PgValue.h"

#include "Exception.h"

#include <charconv>
#include <cmath>

namespace wv {
namespace {

template <typename T> bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

int Digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
      throw EConvertError("'" + text + "' is not a valid date and time");
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

} // namespace

unsigned PgTypeOid(TPgType type) {
  switch (type) {
  case TPgType::Text:
    return 25;
  case TPgType::Integer:
    return 20;
  case TPgType::Numeric:
    return 1700;
  case TPgType::Date:
    return 1082;
  case TPgType::DateTime:
    return 1114;
  case TPgType::Boolean:
    return 16;
  }
  return 0;
}

TPgType PgTypeOfOid(unsigned oid) {
  switch (oid) {
  case 16:
    return TPgType::Boolean;
  case 20:
  case 21:
  case 23:
    return TPgType::Integer;
  case 700:
  case 701:
  case 1700:
    return TPgType::Numeric;
  case 1082:
    return TPgType::Date;
  case 1114:
  case 1184:
    return TPgType::DateTime;
  default:
    return TPgType::Text;
  }
}

std::string PgDateText(TDateTime value) {
  return FormatDateTime("yyyy-mm-dd", value);
}

std::string PgDateTimeText(TDateTime value) {
  return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value);
}

std::string PgFloatText(double value) {
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string("NaN");
}

std::int64_t PgIntegerOf(const std::string& text) {
  std::int64_t value = 0;
  if (!ParseWhole(text, value))
    throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

double PgFloatOf(const std::string& text) {
  double value = 0;
  if (text == "NaN")
    return std::nan("");
  if (text == "Infinity" || text == "-Infinity")
    return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  if (!ParseWhole(text, value))
    throw EConvertError("'" + text + "' is not a valid floating point value");
  return value;
}

TDateTime PgDateTimeOf(const std::string& text) {
  const int year = Digits(text, 0, 4);
  if (text.size() < 10 || text[4] != '-' || text[7] != '-')
    throw EConvertError("'" + text + "' is not a valid date and time");
  TDateTime value = EncodeDate(year, Digits(text, 5, 2), Digits(text, 8, 2));
  if (text.size() >= 19 && text[10] == ' ') {
    int millisecond = 0;
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
      int scale = 100;
      for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
        millisecond += scale * (text[at] - '0');
    }
    value += EncodeTime(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2), millisecond);
  }
  return value;
}

bool PgBooleanOf(const std::string& text) {
  return text == "t" || text == "true";
}

} // namespace wv
