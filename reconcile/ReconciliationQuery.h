#pragma once
// Reads a reconciliation from the company database: the rows of every check, the figures of
// the chains and the period's payment orders, all computed there by the reconciliation
// functions (one statement each).

#include "PgQuery.h"
#include "ReconciliationReport.h"

namespace wv {

class TReconciliationQuery {
public:
  explicit TReconciliationQuery(TPgConnection& conZud);

  // Fails for a period that ends before it starts, and with the database's message;
  // functions missing from the database fail saying what to load.
  TReconciliationReport Read(const TReconciliationPeriod& period);

private:
  TPgQuery FRows;
  TPgQuery FChains;
  TPgQuery FPaymentOrders;
};

} // namespace wv
