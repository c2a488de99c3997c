#pragma once
// What an upgrade of a company database would do, and whether it may: the steps the database
// lacks, the definitions whose text changed, and the adoption of a database that an earlier
// release made without the schema history. Everything that would refuse the upgrade is found
// here, before anything runs.

#include "Exception.h"
#include "SchemaCatalog.h"
#include "SchemaState.h"

#include <string>
#include <vector>

namespace wv {

// The company database cannot be used or upgraded as it is; the message says why and what to
// do.
class ESchemaError : public Exception {
public:
  using Exception::Exception;
};

enum class TSchemaStatus {
  Current, // at the program's version, with its definitions
  Older,   // steps or definitions of the program are missing
  Newer,   // made by a later program
};

struct TSchemaPlan {
  TSchemaStatus Status = TSchemaStatus::Current;
  int DatabaseVersion = 0;
  int ProgramVersion = 0;
  bool Installed = false; // the database has any of the program's objects
  bool Adopt = false;     // no history yet: made by a release before it
  bool MayChangeSchema = false;
  std::vector<const TSchemaStep*> Steps;       // to apply, in order
  std::vector<std::string> ChangedDefinitions; // definition files to apply again
  bool DefinitionsDiffer() const { return !ChangedDefinitions.empty(); }
};

// Compares the database with the catalog. Throws ESchemaError for a database that is not a Zud
// company database, and for a step applied with a text other than the program's.
TSchemaPlan PlanSchemaUpgrade(const TSchemaState& state, const TSchemaCatalog& catalog);

// "versiunea 4", "versiunea 6, cu alte definitii ale functiilor", or that nothing is installed.
std::string DatabaseVersionText(const TSchemaPlan& plan);

// The message of a database the program cannot work with as it is: one to be upgraded (by
// wvarnolet-db upgrade, or by an administrator when the role may not), or one newer than the
// program.
std::string SchemaMismatchMessage(const TSchemaPlan& plan);

} // namespace wv
