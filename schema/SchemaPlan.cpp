/*
 * Compares a database's state with the catalog and throws before anything runs when ERP objects
 * are missing, when an applied step is unknown, or when a step was applied with another text. What
 * remains becomes the steps and definition files to apply, and a status that the check and the
 * upgrade act on. The message functions turn a plan into the text shown to the user.
 */
#include "SchemaPlan.h"

namespace wv {
namespace {

// Separates names with a comma and a space, with nothing trailing: {"a", "b"} gives "a, b", and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

} // namespace

TSchemaPlan PlanSchemaUpgrade(const TSchemaState& state, const TSchemaCatalog& catalog) {
  // This is checked first, so a database that is not a company database is refused even when it
  // also holds the program's steps.
  if (!state.MissingErpObjects.empty())
    throw ESchemaError("Baza de date nu este baza de date a unei firme Zud: lipsesc " +
                       Joined(state.MissingErpObjects) +
                       ". Obiectele wVarnolet se instaleaza in baza de date a firmei");
  TSchemaPlan plan;
  plan.DatabaseVersion = state.Version();
  plan.ProgramVersion = catalog.Version();
  // Installed counts recognised steps too, so a database without history but with recognised
  // objects is adopted rather than installed afresh.
  plan.Installed = !state.Steps.empty();
  plan.Adopt = !state.History && plan.Installed;
  plan.MayChangeSchema = state.MayChangeSchema;
  // Uses the highest step, not the contiguous version: steps {1, 2, 7} against a catalog at 5 is
  // newer, and is reported as version 7.
  if (state.HighestStep() > catalog.Version()) {
    plan.Status = TSchemaStatus::Newer;
    plan.DatabaseVersion = state.HighestStep();
    return plan;
  }
  for (const auto& [version, applied] : state.Steps) {
    const TSchemaStep* known = catalog.Step(version);
    if (known == nullptr)
      throw ESchemaError("Istoricul schemei are un pas pe care programul nu il cunoaste (" +
                         applied.Name + ", pasul " + std::to_string(version) +
                         "). Nu s-a aplicat nimic; cereti ajutorul celor care intretin programul");
    const TSchemaStep& step = *known;
    // A step recognised without history has an empty checksum and is never compared.
    if (!applied.Checksum.empty() && applied.Checksum != step.Checksum)
      throw ESchemaError("Pasul " + applied.Name +
                         " a fost aplicat in baza de date cu alt text "
                         "decat cel al programului (" +
                         step.Name +
                         ", suma de control difera). Nu s-a aplicat nimic; cereti ajutorul "
                         "celor care intretin programul");
  }
  // Takes every catalog step absent from the state, gaps included: with {1, 3} applied and a
  // catalog of 1 to 4, it plans 2 and 4, in catalog order.
  for (const TSchemaStep& step : catalog.Steps)
    if (!state.Steps.contains(step.Version))
      plan.Steps.push_back(&step);
  for (const TSchemaFile& file : catalog.Definitions) {
    const auto applied = state.Definitions.find(file.Name);
    if (applied == state.Definitions.end() || applied->second != file.Checksum)
      plan.ChangedDefinitions.push_back(file.Name);
  }
  // A file applied last time and gone from the program: its objects must go too.
  for (const auto& [name, checksum] : state.Definitions) {
    bool known = false;
    for (const TSchemaFile& file : catalog.Definitions)
      known = known || file.Name == name;
    if (!known)
      plan.ChangedDefinitions.push_back(name);
  }
  // Adoption alone keeps the status Older, so a database recognised at the full version still gets
  // its history written.
  plan.Status = plan.Steps.empty() && plan.ChangedDefinitions.empty() && !plan.Adopt
                    ? TSchemaStatus::Current
                    : TSchemaStatus::Older;
  return plan;
}

std::string DatabaseVersionText(const TSchemaPlan& plan) {
  if (!plan.Installed)
    return "nicio versiune";
  std::string text = "versiunea " + std::to_string(plan.DatabaseVersion);
  // The suffix is added only when definitions alone differ, since otherwise the version number
  // already shows that steps are missing.
  if (plan.Status == TSchemaStatus::Older && plan.Steps.empty() && !plan.Adopt)
    text += ", cu alte definitii ale functiilor";
  return text;
}

std::string SchemaMismatchMessage(const TSchemaPlan& plan) {
  const std::string program = std::to_string(plan.ProgramVersion);
  if (plan.Status == TSchemaStatus::Newer)
    return "Programul este mai vechi decat baza de date a firmei: baza de date are versiunea " +
           std::to_string(plan.DatabaseVersion) +
           " a obiectelor wVarnolet, iar programul le cunoaste doar pana la versiunea " + program +
           ". Folositi versiunea noua a programului";
  const std::string what = plan.Installed
                               ? "are " + DatabaseVersionText(plan) + " a obiectelor wVarnolet"
                               : "nu are obiectele wVarnolet instalate";
  // A role that may not change the schema gets the wording that asks for an administrator.
  if (!plan.MayChangeSchema)
    return "Baza de date a firmei trebuie actualizata de un administrator: " + what +
           ", iar programul are nevoie de versiunea " + program +
           " (comanda: wvarnolet-db upgrade)";
  return "Baza de date a firmei " + what + ", iar programul are nevoie de versiunea " + program +
         ". Actualizati-o cu comanda: wvarnolet-db upgrade";
}

} // namespace wv
