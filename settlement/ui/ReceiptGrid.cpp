#include "ReceiptGrid.h"

#include "LogRows.h"

namespace wv {

TReceiptLine ReceiptLineAt(const TLogRows& rows, int row) {
  TReceiptLine line;
  line.TransactionDate = rows.TransactionDateText(row);
  line.TransactionNo = rows.Text(row, lfTransactionNo).toStdString();
  line.TransactionType = rows.Text(row, lfTransactionType).toStdString();
  if (!rows.IsNull(row, lfDataCh))
    line.DataCh = rows.Value(row, lfDataCh);
  if (!rows.IsNull(row, lfNrCh))
    line.NrCh = rows.Text(row, lfNrCh).toStdString();
  return line;
}

} // namespace wv
