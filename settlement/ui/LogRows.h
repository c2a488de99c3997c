#pragma once
// The rows of one read of the settlement log, held by column: texts as Qt strings (shown and
// filtered as they are), dates and numbers as values (shown under the regional settings and
// sorted by value). Every field keeps its own null marks: an empty `nr_ch` is a line without
// a receipt, which differs from a receipt numbered "".

#include "DateTime.h"
#include "LogFields.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

namespace wv {

class TPgQuery;

class TLogRows {
public:
  // Copies the fixed field set of every row of an open query; a field the result lacks
  // fails naming it.
  static TLogRows Read(const TPgQuery& query);

  int Count() const { return FCount; }
  bool IsNull(int row, TLogField field) const { return FColumns[field].Nulls[Index(row)]; }
  // A text field's value ("" for null).
  const QString& Text(int row, TLogField field) const { return FColumns[field].Texts[Index(row)]; }
  // A date or number field's value (0 for null).
  double Value(int row, TLogField field) const { return FColumns[field].Values[Index(row)]; }
  // The transaction date exactly as the server wrote it, so that the line is found again
  // even when its time has more digits than a day count keeps.
  const std::string& TransactionDateText(int row) const {
    return FTransactionDateTexts[Index(row)];
  }

private:
  struct TColumn {
    std::vector<QString> Texts;
    std::vector<double> Values;
    std::vector<bool> Nulls;
  };

  static std::size_t Index(int row) { return static_cast<std::size_t>(row); }

  int FCount = 0;
  std::array<TColumn, LogFieldCount> FColumns;
  std::vector<std::string> FTransactionDateTexts;
};

} // namespace wv
