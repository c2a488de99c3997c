#pragma once
// The fixed field set of the settlement log rows: the nineteen columns of the log table and
// the documents joined to each line. Columns the statement returns beyond these are not read.

namespace wv {

enum class TLogFieldKind { Text, DateTime, Date, Number };

enum TLogField : int {
  lfDataLog,
  lfTransactionNo,
  lfTransactionDate,
  lfAffiliate,
  lfStorefront,
  lfSellerName,
  lfPaymentDate,
  lfOrderDate,
  lfOrderNumber,
  lfProductBarcode,
  lfTransactionType,
  lfProductNameDescription,
  lfCommissionInvoiceSerialNumber,
  lfCurrency,
  lfExchangeRate,
  lfDebit,
  lfCredit,
  lfNumeFisier,
  lfErrInsZud,
  lfDataFact,
  lfTipFact,
  lfNrFact,
  lfValFact,
  lfMonedaFact,
  lfDataCh,
  lfTipCh,
  lfNrCh,
  lfValChRepartizata,
  lfRestDeIncasat,
  lfDataCmd,
  lfTipCmd,
  lfNrCmd,
  LogFieldCount
};

struct TLogFieldInfo {
  const char* Name;
  TLogFieldKind Kind;
};

const TLogFieldInfo& LogFieldInfo(TLogField field);

} // namespace wv
