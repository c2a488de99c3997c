#pragma once
// The columns of the exceptions, as the window's grid, the exports and the tool show them:
// each named after the server's field, with its kind and a width in characters.

#include "ReconciliationReport.h"

#include <span>
#include <string_view>

namespace wv {

enum class TReconciliationColumnKind { Text, DateTime, Date, Number, Integer };

enum TReconciliationField : int {
  rfCod,
  rfMotiv,
  rfTransactionDate,
  rfTransactionNo,
  rfTransactionType,
  rfPaymentDate,
  rfOrderDate,
  rfOrderNumber,
  rfDocumente,
  rfNrLinii,
  rfSumaLinii,
  rfSumaZud,
  rfDiferenta,
  ReconciliationFieldCount
};

struct TReconciliationColumn {
  const char* Name;
  TReconciliationColumnKind Kind;
  int Width;
};

std::span<const TReconciliationColumn> ReconciliationColumns();

// One cell of a row: a text for a text column, a value for the others (a day count for the
// dates); null where the row has nothing there (an empty text too).
struct TReconciliationCell {
  bool Null = true;
  std::string_view Text;
  double Value = 0;
};

TReconciliationCell ReconciliationCell(const TReconciliationRow& row, TReconciliationField field);

} // namespace wv
