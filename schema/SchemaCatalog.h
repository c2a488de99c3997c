#pragma once
// What the program installs in a company's database: the versioned steps that make and change
// its tables (schema/steps, each applied once, in order, and never edited once released) and
// the definitions of its functions and types (beside the features that call them, applied
// again whenever their text changes). Each file is named by its path in the source tree and
// carries its SHA-256, so a database can tell which texts made it.

#include <string>
#include <vector>

namespace wv {

struct TSchemaFile {
  std::string Name;
  std::string Checksum;
  std::string Text;
};

struct TSchemaStep : TSchemaFile {
  // The number its name starts with: the schema version the database has once it is applied.
  int Version = 0;
  // A condition (SQL) true in a database that a release without the schema history made with
  // this step's objects, from the step's "-- present when:" first line; empty for steps made
  // after the history began.
  std::string PresentWhen;
};

struct TSchemaCatalog {
  std::vector<TSchemaStep> Steps;       // by version
  std::vector<TSchemaFile> Definitions; // in the order they are applied
  // Drops what the releases before the schema history defined (schema/legacy-definitions.sql).
  std::string LegacyDrops;

  // The version a database has when every step is applied.
  int Version() const { return Steps.empty() ? 0 : Steps.back().Version; }
  const TSchemaStep* Step(int version) const;
};

// Makes a catalog of files as the build embeds them; throws for a step whose name does not
// start with its version, or whose versions are not 1, 2, 3...
TSchemaCatalog MakeSchemaCatalog(std::vector<TSchemaFile> steps,
                                 std::vector<TSchemaFile> definitions, std::string legacyDrops);

// The program's own catalog, as it was built.
const TSchemaCatalog& ProgramSchema();

} // namespace wv
