#pragma once
// Brings a company database to the program's schema: adopts a database an earlier release
// made without the schema history (recognised by its objects), applies each missing step in
// a transaction of its own, recording it with its checksum, when and by whom, then applies
// the definitions again when their text changed, dropping what the previous ones made. All of
// it under an advisory lock: a second upgrade at the same time waits, then finds nothing to
// do. A step cut off (an error, a lost connection) leaves the database at the version before
// it, and the next upgrade goes on from there.

#include "PgConnection.h"
#include "SchemaCatalog.h"
#include "SchemaPlan.h"

#include <functional>
#include <string>

namespace wv {

struct TSchemaUpgradeOptions {
  bool DryRun = false;
  // Told each thing done (or, in a dry run, each thing that would be), as a line of text.
  std::function<void(const std::string&)> Report;
};

struct TSchemaUpgradeResult {
  TSchemaPlan Plan; // what was found before the upgrade
  int Version = 0;  // the database's version afterwards
  bool Changed = false;
};

// Throws ESchemaError when the plan refuses (see PlanSchemaUpgrade), when the role may not
// change the schema, and for a failed step or definition, naming it and its statement.
TSchemaUpgradeResult UpgradeSchema(TPgConnection& connection, const TSchemaCatalog& catalog,
                                   const TSchemaUpgradeOptions& options);

} // namespace wv
