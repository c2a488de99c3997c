#include "SchemaCatalog.h"

#include "Exception.h"

#include <cctype>

namespace wv {
namespace {

constexpr std::string_view PresentWhenLead = "-- present when:";

int VersionOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  int version = 0;
  std::size_t i = start;
  for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) != 0; ++i)
    version = version * 10 + (name[i] - '0');
  if (i == start || i - start > 6)
    throw Exception("Pasul " + name + " nu incepe cu numarul versiunii");
  return version;
}

std::string PresentWhenOf(const std::string& text) {
  if (!text.starts_with(PresentWhenLead))
    return {};
  const std::size_t end = text.find('\n');
  return text.substr(PresentWhenLead.size(),
                     end == std::string::npos ? std::string::npos : end - PresentWhenLead.size());
}

} // namespace

const TSchemaStep* TSchemaCatalog::Step(int version) const {
  if (version < 1 || version > static_cast<int>(Steps.size()))
    return nullptr;
  return &Steps[static_cast<std::size_t>(version - 1)];
}

TSchemaCatalog MakeSchemaCatalog(std::vector<TSchemaFile> steps,
                                 std::vector<TSchemaFile> definitions, std::string legacyDrops) {
  TSchemaCatalog catalog;
  for (TSchemaFile& file : steps) {
    TSchemaStep step;
    step.Version = VersionOf(file.Name);
    if (step.Version != static_cast<int>(catalog.Steps.size()) + 1)
      throw Exception("Pasul " + file.Name + " nu urmeaza pasului " +
                      std::to_string(catalog.Steps.size()));
    step.PresentWhen = PresentWhenOf(file.Text);
    static_cast<TSchemaFile&>(step) = std::move(file);
    catalog.Steps.push_back(std::move(step));
  }
  catalog.Definitions = std::move(definitions);
  catalog.LegacyDrops = std::move(legacyDrops);
  return catalog;
}

} // namespace wv
