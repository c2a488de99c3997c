#include "ReconciliationColumns.h"

#include <array>

namespace wv {
namespace {
using enum TReconciliationColumnKind;

constexpr std::array<TReconciliationColumn, ReconciliationFieldCount> Columns{{
    {"cod", Text, 10},
    {"motiv", Text, 48},
    {"transaction_date", DateTime, 19},
    {"transaction_no", Text, 20},
    {"transaction_type", Text, 12},
    {"payment_date", DateTime, 19},
    {"order_date", Date, 11},
    {"order_number", Text, 14},
    {"documente", Text, 36},
    {"nr_linii", Integer, 8},
    {"suma_linii", Number, 12},
    {"suma_zud", Number, 12},
    {"diferenta", Number, 12},
}};

TReconciliationCell TextCell(const std::string& text) {
  return text.empty() ? TReconciliationCell{} : TReconciliationCell{false, text, 0};
}

TReconciliationCell ValueCell(const std::optional<double>& value) {
  return value ? TReconciliationCell{false, {}, *value} : TReconciliationCell{};
}

} // namespace

std::span<const TReconciliationColumn> ReconciliationColumns() {
  return Columns;
}

TReconciliationCell ReconciliationCell(const TReconciliationRow& row, TReconciliationField field) {
  switch (field) {
  case rfCod:
    return TextCell(row.Check);
  case rfMotiv:
    return TextCell(row.Reason);
  case rfTransactionDate:
    return ValueCell(row.TransactionDate);
  case rfTransactionNo:
    return TextCell(row.TransactionNo);
  case rfTransactionType:
    return TextCell(row.TransactionType);
  case rfPaymentDate:
    return ValueCell(row.PaymentDate);
  case rfOrderDate:
    return ValueCell(row.OrderDate);
  case rfOrderNumber:
    return TextCell(row.OrderNumber);
  case rfDocumente:
    return TextCell(row.Documents);
  case rfNrLinii:
    return ValueCell(static_cast<double>(row.LineCount));
  case rfSumaLinii:
    return ValueCell(row.LinesAmount);
  case rfSumaZud:
    return ValueCell(row.ErpAmount);
  case rfDiferenta:
    return ValueCell(row.Difference);
  case ReconciliationFieldCount:
    break;
  }
  return {};
}

} // namespace wv
