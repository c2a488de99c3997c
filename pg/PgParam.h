#pragma once
// A named statement parameter with its declared type and value (null until set).

#include "PgValue.h"

#include <optional>
#include <string>

namespace wv {

class TPgParam {
public:
  TPgParam(std::string name, TPgType type) : FName(std::move(name)), FType(type) {}

  const std::string& Name() const { return FName; }
  TPgType DataType() const { return FType; }
  void SetDataType(TPgType type) { FType = type; }
  bool IsNull() const { return !FValue.has_value(); }
  // The value as the server receives it.
  const std::optional<std::string>& Value() const { return FValue; }

  void Clear() { FValue.reset(); }
  void SetAsString(std::string value) { FValue = std::move(value); }
  void SetAsInteger(std::int64_t value) { FValue = std::to_string(value); }
  void SetAsFloat(double value) { FValue = PgFloatText(value); }
  void SetAsDate(TDateTime value) { FValue = PgDateText(value); }
  void SetAsDateTime(TDateTime value) { FValue = PgDateTimeText(value); }
  void SetAsBoolean(bool value) { FValue = value ? "true" : "false"; }

private:
  std::string FName;
  TPgType FType;
  std::optional<std::string> FValue;
};

} // namespace wv
