#pragma once
// What a company database holds of the program's objects: the steps applied (from its schema
// history, or, in a database an earlier release made without one, recognised by their
// objects), the definitions last applied, the ERP's own objects the program needs, and
// whether the connection's role may change the schema.

#include "PgConnection.h"
#include "SchemaCatalog.h"

#include <map>
#include <string>
#include <vector>

namespace wv {

// The program's tables of its own schema history: the steps and definitions applied, and
// the objects the definitions made (so that the next application drops exactly them).
inline constexpr const char* SchemaHistoryTable = "wvarnolet_istoric_schema";
inline constexpr const char* SchemaObjectsTable = "wvarnolet_obiecte_schema";

struct TAppliedStep {
  std::string Name;
  std::string Checksum; // empty for a step recognised in a database without the history
};

struct TSchemaState {
  bool History = false;
  std::map<int, TAppliedStep> Steps;              // by version
  std::map<std::string, std::string> Definitions; // file -> checksum, as last applied
  std::vector<std::string> MissingErpObjects;
  bool MayChangeSchema = false;

  // The highest version v such that steps 1 to v are all applied; 0 for none.
  int Version() const;
  // The highest step applied, contiguous or not.
  int HighestStep() const { return Steps.empty() ? 0 : Steps.rbegin()->first; }
};

TSchemaState ReadSchemaState(TPgConnection& connection, const TSchemaCatalog& catalog);

} // namespace wv
