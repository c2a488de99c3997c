#include "SchemaState.h"

#include "PgQuery.h"

namespace wv {
namespace {

// The ERP's objects that the program's definitions and windows read.
constexpr const char* ErpObjects = "array['emitent', 'aplicatie_mob', 'aplicatie_mob_emitent', "
                                   "'eu', 'doc', 'doc_fin', 'view_doc_com_rest_curent']";

bool Flag(TPgConnection& connection, const std::string& sql) {
  TPgQuery query(connection, "select (" + sql + ") as v");
  query.Open();
  return query.FieldByName("v").AsBoolean();
}

void ReadHistory(TPgConnection& connection, TSchemaState& state) {
  TPgQuery steps(connection, std::string("select pas, fisier, suma_control from ") +
                                 SchemaHistoryTable + " where pas is not null");
  steps.Open();
  for (; !steps.Eof(); steps.Next())
    state.Steps[static_cast<int>(steps.FieldByName("pas").AsInteger())] = {
        steps.FieldByName("fisier").AsString(), steps.FieldByName("suma_control").AsString()};
  // The files of the last application only: a file the program no longer has is not current.
  TPgQuery definitions(connection,
                       std::string("select fisier, suma_control from ") + SchemaHistoryTable +
                           " where pas is null and aplicat_la = (select max(aplicat_la) from " +
                           SchemaHistoryTable + " where pas is null)");
  definitions.Open();
  for (; !definitions.Eof(); definitions.Next())
    state.Definitions[definitions.FieldByName("fisier").AsString()] =
        definitions.FieldByName("suma_control").AsString();
}

void RecogniseSteps(TPgConnection& connection, const TSchemaCatalog& catalog, TSchemaState& state) {
  for (const TSchemaStep& step : catalog.Steps)
    if (!step.PresentWhen.empty() && Flag(connection, step.PresentWhen))
      state.Steps[step.Version] = {step.Name, {}};
}

} // namespace

int TSchemaState::Version() const {
  int version = 0;
  while (Steps.contains(version + 1))
    ++version;
  return version;
}

TSchemaState ReadSchemaState(TPgConnection& connection, const TSchemaCatalog& catalog) {
  TSchemaState state;
  state.History =
      Flag(connection, std::string("to_regclass('") + SchemaHistoryTable + "') is not null");
  if (state.History)
    ReadHistory(connection, state);
  else
    RecogniseSteps(connection, catalog, state);

  TPgQuery missing(connection, std::string("select o from unnest(") + ErpObjects +
                                   ") o where to_regclass(o) is null");
  missing.Open();
  for (; !missing.Eof(); missing.Next())
    state.MissingErpObjects.push_back(missing.FieldByName("o").AsString());

  // Creating in the schema, and owning what is there to change (the history, or in a
  // database without it the settlement log an earlier release made).
  state.MayChangeSchema =
      Flag(connection,
           std::string("has_schema_privilege(current_schema(), 'CREATE') and "
                       "coalesce(pg_has_role((select relowner from pg_class where oid = "
                       "coalesce(to_regclass('") +
               SchemaHistoryTable + "'), to_regclass('log_incasari_trendyol'))), 'USAGE'), true)");
  return state;
}

} // namespace wv
