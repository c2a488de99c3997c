#pragma once
// Stores a settlement document fetched from the marketplace, all lines or none, through
// the same log function as the workbook import, telling it the lines come from the API.
// The log's key holds the transaction date, so a line whose date was written in another
// time zone than before would be stored a second time; before anything is sent, a
// transaction number that the log already holds under another date stops the import.

#include "PgStoredProc.h"
#include "SettlementApiMapping.h"

namespace wv {

class TPgConnection;

class TMarketplaceSettlementImport {
public:
  explicit TMarketplaceSettlementImport(TPgConnection& conZud);

  // Fails with a message naming the first number found under another date, or with the
  // log function's message; stores nothing then.
  void Send(const TMarketplaceDocument& document);

  TPgStoredProc o_incasari_trendyol_log_ins;

private:
  void CheckDates(const TMarketplaceDocument& document);

  TPgConnection& FConnection;
};

} // namespace wv
