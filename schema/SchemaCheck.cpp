/*
 * Plans the database against the catalog, then returns, upgrades once the user agrees, or throws
 * the plan's mismatch message.
 */
#include "SchemaCheck.h"

#include "SchemaState.h"
#include "SchemaUpgrade.h"

namespace wv {

void RequireProgramSchema(TPgConnection& connection, const TSchemaUpgradeOffer& offer,
                          const TSchemaCatalog& catalog) {
  const TSchemaPlan plan = PlanSchemaUpgrade(ReadSchemaState(connection, catalog), catalog);
  if (plan.Status == TSchemaStatus::Current)
    return;
  if (plan.Status == TSchemaStatus::Older && plan.MayChangeSchema && offer &&
      offer(SchemaMismatchMessage(plan) + ".\n\nActualizati acum baza de date?")) {
    // Runs with default options, so there is no report and no dry run; the upgrade plans again for
    // itself.
    UpgradeSchema(connection, catalog, {});
    return;
  }
  throw ESchemaError(SchemaMismatchMessage(plan));
}

} // namespace wv
