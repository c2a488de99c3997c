/*
 * Plans first without the lock; a dry run only reports that plan. Otherwise it takes the advisory
 * lock, plans again and applies: the history tables first, then each missing step in its own
 * transaction, then all definitions in one transaction. RunScript and Statement note the statement
 * being run, so InTransaction can turn a failure into a message naming the step or file, the line
 * and the text. Once taken, the lock is released whether Run returns or throws.
 */
#include "SchemaUpgrade.h"

#include "PgError.h"
#include "PgQuery.h"
#include "SqlScript.h"

#include <set>

namespace wv {
namespace {

// The advisory lock every upgrade of a database holds ("wvarschm").
constexpr const char* LockKey = "8608471029409689965";

// The pas column is null for a definitions file and unique otherwise, so the same step cannot be
// recorded twice.
const char* HistoryDefinition = R"(
create table wvarnolet_istoric_schema (
  id           bigint generated always as identity primary key,
  pas          integer unique,  -- the step's version; null for a definitions file
  fisier       text not null,
  suma_control text not null,   -- SHA-256 of the file's text
  mod          text not null check (mod in ('aplicat', 'adoptat')),
  aplicat_la   timestamptz not null default now(),
  aplicat_de   text not null default current_user
);
create table wvarnolet_obiecte_schema (
  obiect text primary key  -- 'function name(types)' or 'type name', as a drop names it
);
grant select on wvarnolet_istoric_schema, wvarnolet_obiecte_schema to public;
)";

// The functions and composite types in the schema the program's objects live in.
const char* OwnObjects = R"(
select 'function ' || p.oid::regprocedure::text as obiect
  from pg_proc p where p.pronamespace = current_schema()::regnamespace
union all
select 'type ' || t.oid::regtype::text
  from pg_type t join pg_class c on c.oid = t.typrelid
 where t.typnamespace = current_schema()::regnamespace and c.relkind = 'c')";

// Cuts the text at its first newline, then to 100 characters: a 150-character line becomes its
// first 100 characters followed by "...".
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > 100)
    line = line.substr(0, 100) + "...";
  return line;
}

// Holds references to the connection, catalog and options, so it lives only within UpgradeSchema;
// the file, line and text fields are set while SQL runs, for InTransaction's error message.
class TUpgrade {
public:
  TUpgrade(TPgConnection& connection, const TSchemaCatalog& catalog,
           const TSchemaUpgradeOptions& options)
      : FConnection(connection), FCatalog(catalog), FOptions(options) {}

  TSchemaUpgradeResult Run() {
    TSchemaUpgradeResult result;
    // Plans before locking, so a current database or a dry run never waits on the lock.
    result.Plan = Plan();
    result.Version = result.Plan.DatabaseVersion;
    if (result.Plan.Status == TSchemaStatus::Current)
      return result;
    if (FOptions.DryRun) {
      Describe(result.Plan);
      return result;
    }
    FConnection.Execute(std::string("select pg_advisory_lock(") + LockKey + ")");
    try {
      // Another desk may have upgraded while this one waited for the lock.
      const TSchemaPlan plan = Plan();
      if (plan.Status != TSchemaStatus::Current) {
        Apply(plan);
        result.Changed = true;
      }
      // Reports the catalog's version whether or not this call changed anything, because the
      // replan either found the database current or applied everything.
      result.Version = FCatalog.Version();
    } catch (...) {
      Unlock();
      throw;
    }
    Unlock();
    return result;
  }

private:
  // Refuses both a newer database and an older one the role may not change, so a dry run also
  // throws for them.
  TSchemaPlan Plan() {
    TSchemaPlan plan = PlanSchemaUpgrade(ReadSchemaState(FConnection, FCatalog), FCatalog);
    if (plan.Status == TSchemaStatus::Newer)
      throw ESchemaError(SchemaMismatchMessage(plan));
    if (plan.Status == TSchemaStatus::Older && !plan.MayChangeSchema)
      throw ESchemaError(SchemaMismatchMessage(plan));
    return plan;
  }

  void Report(const std::string& line) const {
    if (FOptions.Report)
      FOptions.Report(line);
  }

  void Describe(const TSchemaPlan& plan) const {
    if (plan.Adopt)
      Report("De adoptat: baza de date facuta de o versiune anterioara, fara istoric "
             "(recunoscuta la versiunea " +
             std::to_string(plan.DatabaseVersion) + ")");
    for (const TSchemaStep* step : plan.Steps)
      Report("De aplicat: pasul " + step->Name);
    if (plan.DefinitionsDiffer())
      Report("De aplicat din nou: definitiile " + JoinedNames(plan.ChangedDefinitions));
  }

  static std::string JoinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
      text += (text.empty() ? "" : ", ") + name;
    return text;
  }

  void Apply(const TSchemaPlan& plan) {
    // Makes the history tables for a fresh or adopted database, in a transaction of their own,
    // before any step runs.
    if (!plan.Installed || plan.Adopt)
      InTransaction("istoricul schemei", [&] { StartHistory(plan); });
    // Each step commits on its own: a failure at one leaves the earlier steps applied and
    // recorded.
    for (const TSchemaStep* step : plan.Steps)
      InTransaction("pasul " + step->Name, [&] {
        RunScript(step->Text);
        Record(step->Version, *step, "aplicat");
      });
    Report("Versiunea bazei de date: " + std::to_string(FCatalog.Version()));
    if (plan.DefinitionsDiffer())
      InTransaction("definitiile", [&] { ApplyDefinitions(); });
  }

  void StartHistory(const TSchemaPlan& plan) {
    // Recognised by their objects before the history exists, then recorded in it.
    const TSchemaState state = ReadSchemaState(FConnection, FCatalog);
    RunScript(HistoryDefinition);
    if (!plan.Adopt)
      return;
    // Records each recognised step as adopted, with the catalog's checksum, which later plans
    // compare against.
    for (const auto& [version, applied] : state.Steps)
      Record(version, *FCatalog.Step(version), "adoptat");
    Report("Adoptata: baza de date facuta de o versiune anterioara, fara istoric, recunoscuta "
           "la versiunea " +
           std::to_string(plan.DatabaseVersion));
  }

  // Drops what the definitions made last time (or, in a database whose definitions the
  // history never recorded, what the releases before it defined), then makes them anew and
  // records what they made.
  void ApplyDefinitions() {
    // False sorts before true, so all functions are dropped before any type.
    TPgQuery made(FConnection, std::string("select obiect from ") + SchemaObjectsTable +
                                   " order by obiect like 'type %', obiect");
    made.Open();
    // An empty objects table means no definitions were ever recorded, so the legacy drops run
    // instead.
    if (made.RecordCount() == 0) {
      RunScript(FCatalog.LegacyDrops);
    } else {
      for (; !made.Eof(); made.Next()) {
        const std::string object = made.FieldByName("obiect").AsString();
        // Splits at the first space: "type t" becomes "drop type if exists t".
        const std::size_t space = object.find(' ');
        Statement("drop " + object.substr(0, space) + " if exists" + object.substr(space));
      }
    }
    made.Close();
    // Taken after the drops, so objects that the files make again count as new and are recorded.
    const std::set<std::string> before = Objects();
    std::string names;
    for (const TSchemaFile& file : FCatalog.Definitions) {
      FCurrentFile = file.Name;
      RunScript(file.Text);
      Record(0, file, "aplicat");
      names += (names.empty() ? "" : ", ") + file.Name;
    }
    FCurrentFile.clear();
    // Replaces the table's contents with only the objects that appeared while the files ran.
    FConnection.ExecuteScript(std::string("delete from ") + SchemaObjectsTable);
    for (const std::string& object : Objects())
      if (!before.contains(object))
        Insert(std::string("insert into ") + SchemaObjectsTable + " (obiect) values ($1)",
               {object});
    Report("Definitiile aplicate: " + names);
  }

  std::set<std::string> Objects() {
    TPgQuery query(FConnection, OwnObjects);
    query.Open();
    std::set<std::string> objects;
    for (; !query.Eof(); query.Next())
      objects.insert(query.FieldByName("obiect").AsString());
    return objects;
  }

  // version 0 records a definitions file.
  void Record(int version, const TSchemaFile& file, const char* mode) {
    // An empty string becomes null through nullif, so version 0 leaves pas null.
    const std::string pas = version == 0 ? std::string() : std::to_string(version);
    Insert(std::string("insert into ") + SchemaHistoryTable +
               " (pas, fisier, suma_control, mod) values (nullif($1, '')::integer, $2, $3, $4)",
           {pas, file.Name, file.Checksum, mode});
    if (version != 0 && std::string(mode) == "aplicat")
      Report("Aplicat: pasul " + file.Name);
  }

  void Insert(const std::string& sql, const std::vector<std::string>& values) {
    // Each parameter points at a string in values, which stays alive until Execute returns.
    std::vector<TPgParamValue> params;
    for (const std::string& value : values)
      params.push_back({0, &value});
    FConnection.Execute(sql, params);
  }

  void RunScript(const std::string& script) {
    for (const TSqlStatement& statement : SplitSqlStatements(script)) {
      // Set before executing, so a failure inside the call leaves these fields naming this
      // statement.
      FStatementLine = statement.Line;
      FStatementText = FirstLine(statement.Text);
      FConnection.ExecuteScript(statement.Text);
    }
    FStatementLine = 0;
  }

  void Statement(const std::string& sql) {
    FStatementLine = 0;
    FStatementText = FirstLine(sql);
    FConnection.ExecuteScript(sql);
  }

  template <typename Work> void InTransaction(const std::string& what, Work work) {
    FConnection.ExecuteScript("begin");
    try {
      work();
      FConnection.ExecuteScript("commit");
    } catch (const std::exception& error) {
      // A rollback can fail too; that error is dropped, so the original one is the one reported.
      try {
        FConnection.ExecuteScript("rollback");
      } catch (const std::exception&) {
        // A lost connection has rolled it back already.
      }
      std::string where = what;
      if (!FCurrentFile.empty())
        where += " (" + FCurrentFile + ")";
      if (FStatementLine > 0)
        where += ", instructiunea de la linia " + std::to_string(FStatementLine);
      throw ESchemaError("Actualizarea bazei de date s-a oprit la " + where + " (\"" +
                         FStatementText + "\"): " + InnermostMessage(error) +
                         ". Acest pas nu s-a aplicat; cele de dinainte raman aplicate");
    }
  }

  void Unlock() {
    try {
      FConnection.Execute(std::string("select pg_advisory_unlock(") + LockKey + ")");
    } catch (const std::exception&) {
      // The lock ends with the session anyway.
    }
  }

  TPgConnection& FConnection;
  const TSchemaCatalog& FCatalog;
  const TSchemaUpgradeOptions& FOptions;
  std::string FCurrentFile;
  std::string FStatementText;
  int FStatementLine = 0;
};

} // namespace

TSchemaUpgradeResult UpgradeSchema(TPgConnection& connection, const TSchemaCatalog& catalog,
                                   const TSchemaUpgradeOptions& options) {
  return TUpgrade(connection, catalog, options).Run();
}

} // namespace wv
