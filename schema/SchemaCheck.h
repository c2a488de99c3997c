#pragma once
// The check every entry into a company database makes before any work (the login, the
// scheduled fetch, the reconciliation tool): the database's version of the program's objects
// against the program's own, so that no command meets a function that does not exist or one
// of another version.

#include "PgConnection.h"
#include "SchemaCatalog.h"

#include <functional>
#include <string>

namespace wv {

// Asked whether to upgrade now, with the question's text; true to upgrade.
using TSchemaUpgradeOffer = std::function<bool(const std::string&)>;

// Returns when the database is at the catalog's version. An older database is upgraded when
// the role may change the schema and `offer` (when given) says yes; otherwise, and for a
// database newer than the program, throws ESchemaError saying what to run or to use.
void RequireProgramSchema(TPgConnection& connection, const TSchemaUpgradeOffer& offer = {},
                          const TSchemaCatalog& catalog = ProgramSchema());

} // namespace wv
