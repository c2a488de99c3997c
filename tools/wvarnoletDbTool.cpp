#include "wvarnoletDbTool.h"

#include "Exception.h"
#include "SchemaPlan.h"
#include "SchemaState.h"
#include "SchemaUpgrade.h"
#include "ToolCommandLine.h"

#include <ostream>

namespace wv {

const char* const DbToolUsage =
    R"(usage: wvarnolet-db status
       wvarnolet-db upgrade [--dry-run]

The program's objects in a company's Zud database (the settlement log and its functions, the
marketplace's tables, the reconciliation's functions) and their version.
  status     the database's version, the program's, and what an upgrade would apply
  upgrade    applies what the database lacks, each step in a transaction of its own, and
             prints each; a database made by an earlier release is adopted first
  --dry-run  prints what upgrade would apply, and applies nothing
  -h, --help this text
  --version  the program's version

The connection is taken from PostgreSQL's environment (PGHOST, PGPORT, PGDATABASE, PGUSER,
PGPASSWORD or the password file, PGSSLMODE, PGSERVICE), as psql takes it. The upgrade needs a
role that may create in the database's schema and owns the program's tables.
Exit status: 0 done, 1 failed, 2 wrong call.
)";

namespace {

struct TDbCall {
  TToolAction Action = TToolAction::Run;
  std::string Error;
  enum { Status, Upgrade } Command = Status;
  bool DryRun = false;
};

TDbCall ParseCall(const std::vector<std::string>& args) {
  const TToolArguments read = ReadToolArguments(args, {}, {"--dry-run"});
  TDbCall call;
  if (read.Action != TToolAction::Run) {
    call.Action = read.Action;
    call.Error = read.Error;
    return call;
  }
  if (read.Operands.empty())
    throw Exception("lipseste comanda (status sau upgrade)");
  const std::string& command = read.Operands[0];
  if (command == "status")
    call.Command = TDbCall::Status;
  else if (command == "upgrade")
    call.Command = TDbCall::Upgrade;
  else
    throw Exception("comanda necunoscuta: " + command);
  if (read.Operands.size() > 1)
    throw Exception("argument necunoscut pentru " + command + ": " + read.Operands[1]);
  call.DryRun = read.Flag("--dry-run");
  if (call.DryRun && call.Command != TDbCall::Upgrade)
    throw Exception("argument necunoscut pentru " + command + ": --dry-run");
  return call;
}

void PrintStatus(TPgConnection& connection, const TSchemaCatalog& catalog, std::ostream& out) {
  const TSchemaPlan plan = PlanSchemaUpgrade(ReadSchemaState(connection, catalog), catalog);
  out << "Versiunea bazei de date: " << DatabaseVersionText(plan);
  if (plan.Adopt)
    out << " (facuta de o versiune anterioara, fara istoric)";
  out << "\nVersiunea programului: " << plan.ProgramVersion << '\n';
  switch (plan.Status) {
  case TSchemaStatus::Current:
    out << "Baza de date este la zi.\n";
    return;
  case TSchemaStatus::Newer:
    out << SchemaMismatchMessage(plan) << ".\n";
    return;
  case TSchemaStatus::Older:
    break;
  }
  for (const TSchemaStep* step : plan.Steps)
    out << "De aplicat: pasul " << step->Name << '\n';
  for (const std::string& file : plan.ChangedDefinitions)
    out << "De aplicat din nou: " << file << '\n';
  if (!plan.MayChangeSchema)
    out << "Rolul acestei legaturi nu poate schimba schema: actualizarea o face un "
           "administrator.\n";
}

void Upgrade(TPgConnection& connection, const TSchemaCatalog& catalog, bool dryRun,
             std::ostream& out) {
  TSchemaUpgradeOptions options;
  options.DryRun = dryRun;
  options.Report = [&out](const std::string& line) { out << line << '\n' << std::flush; };
  const TSchemaUpgradeResult result = UpgradeSchema(connection, catalog, options);
  if (dryRun && result.Plan.Status != TSchemaStatus::Current)
    out << "Nu s-a aplicat nimic (--dry-run).\n";
  else if (!result.Changed)
    out << "Nimic de aplicat: baza de date are versiunea " << result.Version
        << ", a programului.\n";
  else
    out << "Baza de date are acum versiunea " << result.Version << ".\n";
}

} // namespace

int RunDbTool(const std::vector<std::string>& args, TPgConnection& connection, std::ostream& out,
              std::ostream& err, const TSchemaCatalog& catalog) {
  TDbCall call;
  try {
    call = ParseCall(args);
  } catch (const Exception& error) {
    call.Action = TToolAction::Wrong;
    call.Error = error.Message();
  }
  if (const std::optional<int> status =
          AnswerToolCall(call.Action, call.Error, "wvarnolet-db", DbToolUsage, out, err))
    return *status;
  try {
    switch (call.Command) {
    case TDbCall::Status:
      PrintStatus(connection, catalog, out);
      break;
    case TDbCall::Upgrade:
      Upgrade(connection, catalog, call.DryRun, out);
      break;
    }
    out.flush();
    return DbToolDone;
  } catch (const std::exception& error) {
    err << InnermostMessage(error) << '\n';
    return DbToolFailed;
  }
}

} // namespace wv
