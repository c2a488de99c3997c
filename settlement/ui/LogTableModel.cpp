#include "LogTableModel.h"

#include "AmountText.h"
#include "FormatSettings.h"

#include <array>

namespace wv {
namespace {

constexpr std::array<TLogGridColumn, 31> Columns{{
    {lfTransactionDate, 110},
    {lfTransactionNo, 110},
    {lfPaymentDate, 110},
    {lfOrderDate, 110},
    {lfOrderNumber, 100},
    {lfTransactionType, 107},
    {lfCurrency, 69},
    {lfDebit, 70},
    {lfCredit, 70},
    {lfValFact, 70},
    {lfRestDeIncasat, 100},
    {lfErrInsZud, 227},
    {lfDataFact, 80},
    {lfTipFact, 60},
    {lfNrFact, 80},
    {lfMonedaFact, 87},
    {lfDataCh, 80},
    {lfTipCh, 60},
    {lfNrCh, 80},
    {lfValChRepartizata, 122},
    {lfDataCmd, 80},
    {lfTipCmd, 60},
    {lfNrCmd, 80},
    {lfNumeFisier, 100},
    {lfDataLog, 110},
    {lfAffiliate, 83},
    {lfStorefront, 68},
    {lfSellerName, 83},
    {lfProductBarcode, 111},
    {lfProductNameDescription, 163},
    {lfCommissionInvoiceSerialNumber, 105},
}};

TLogFieldKind KindOf(int column) {
  return LogFieldInfo(Columns[static_cast<std::size_t>(column)].Field).Kind;
}

} // namespace

// A date and time as the regional settings write them, as every date the program writes.
QString TimestampText(TDateTime value) {
  const TFormatSettings& settings = FormatSettings();
  return QString::fromStdString(
      FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, value));
}

int TLogTableModel::ColumnCount() {
  return static_cast<int>(Columns.size());
}

const TLogGridColumn& TLogTableModel::Column(int column) {
  return Columns[static_cast<std::size_t>(column)];
}

int TLogTableModel::ColumnOfField(TLogField field) {
  for (int column = 0; column < ColumnCount(); ++column)
    if (Column(column).Field == field)
      return column;
  return -1;
}

void TLogTableModel::SetRows(TLogRows rows) {
  beginResetModel();
  FRows = std::move(rows);
  endResetModel();
}

QString TLogTableModel::CellText(int row, int column) const {
  const TLogField field = Column(column).Field;
  if (FRows.IsNull(row, field))
    return {};
  switch (KindOf(column)) {
  case TLogFieldKind::Text:
    return FRows.Text(row, field);
  case TLogFieldKind::DateTime:
    return TimestampText(FRows.Value(row, field));
  case TLogFieldKind::Date:
    return QString::fromStdString(
        FormatDateTime(FormatSettings().ShortDateFormat, FRows.Value(row, field)));
  case TLogFieldKind::Number:
    // The grid's numbers are amounts, in the form of every amount the program writes.
    return QString::fromStdString(AmountText(FRows.Value(row, field), false));
  }
  return {};
}

bool TLogTableModel::Less(int left, int right, int column) const {
  const TLogField field = Column(column).Field;
  return SortsBefore(
      left, right, KindOf(column) == TLogFieldKind::Text,
      [&](int row) { return FRows.IsNull(row, field); },
      [&](int row) -> const QString& { return FRows.Text(row, field); },
      [&](int row) { return FRows.Value(row, field); });
}

int TLogTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FRows.Count();
}

int TLogTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

QString TLogTableModel::FieldName(int column) const {
  return QString::fromLatin1(LogFieldInfo(Column(column).Field).Name);
}

bool TLogTableModel::RightAligned(int column) const {
  return KindOf(column) == TLogFieldKind::Number;
}

} // namespace wv
