#include "LogRows.h"

#include "Exception.h"
#include "PgQuery.h"

namespace wv {

TLogRows TLogRows::Read(const TPgQuery& query) {
  TLogRows rows;
  rows.FCount = query.RecordCount();
  const std::size_t count = Index(rows.FCount);
  for (int f = 0; f < LogFieldCount; ++f) {
    const auto field = static_cast<TLogField>(f);
    const TLogFieldInfo& info = LogFieldInfo(field);
    const int column = query.FieldIndex(info.Name);
    if (column < 0)
      throw Exception(std::string("Field '") + info.Name + "' not found");
    TColumn& target = rows.FColumns[field];
    target.Nulls.resize(count);
    if (info.Kind == TLogFieldKind::Text)
      target.Texts.resize(count);
    else
      target.Values.resize(count);
    if (field == lfTransactionDate)
      rows.FTransactionDateTexts.resize(count);
    for (int row = 0; row < rows.FCount; ++row) {
      const TPgField value = query.Field(row, column);
      const std::size_t i = Index(row);
      target.Nulls[i] = value.IsNull();
      if (target.Nulls[i])
        continue;
      switch (info.Kind) {
      case TLogFieldKind::Text:
        target.Texts[i] = QString::fromStdString(value.AsString());
        break;
      case TLogFieldKind::DateTime:
      case TLogFieldKind::Date:
        target.Values[i] = value.AsDateTime();
        break;
      case TLogFieldKind::Number:
        target.Values[i] = value.AsFloat();
        break;
      }
      if (field == lfTransactionDate)
        rows.FTransactionDateTexts[i] = value.AsString();
    }
  }
  return rows;
}

} // namespace wv
