#include "wbXLSXRelationships.h"

#include "wbXLSXTags.h"
#include "wbXLSXText.h"
#include "wbZIPNames.h"

#include <algorithm>

namespace wv {

namespace {

template <class TField>
const TwbXLSXRelationship* FindBy(const std::vector<TwbXLSXRelationship>& items,
                                  TField TwbXLSXRelationship::*field,
                                  std::string_view value) noexcept {
  for (const TwbXLSXRelationship& item : items)
    if (SameAsciiTextIgnoringCase(item.*field, value))
      return &item;
  return nullptr;
}

} // namespace

const TwbXLSXRelationship* TwbXLSXRelationships::Find(std::string_view id) const noexcept {
  return FindBy(FItems, &TwbXLSXRelationship::ID, id);
}

const TwbXLSXRelationship*
TwbXLSXRelationships::FindByType(std::string_view targetType) const noexcept {
  return FindBy(FItems, &TwbXLSXRelationship::TargetType, targetType);
}

const TwbXLSXRelationship*
TwbXLSXRelationships::FindByTarget(std::string_view target) const noexcept {
  return FindBy(FItems, &TwbXLSXRelationship::Target, target);
}

void TwbXLSXRelationships::AddOrUpdate(std::string id, std::string target, std::string targetType,
                                       std::string mode) {
  auto* item = const_cast<TwbXLSXRelationship*>(Find(id));
  if (item == nullptr)
    item = &FItems.emplace_back();
  *item = {std::move(id), std::move(target), std::move(targetType), std::move(mode)};
}

std::string TransitionalRelationshipType(std::string_view type) {
  const std::string_view strict = XLSXStrictRelationshipsNamespace;
  if (type.size() <= strict.size() || type.substr(0, strict.size()) != strict ||
      type[strict.size()] != '/')
    return std::string(type);
  return std::string(XLSXRelationshipsNamespace).append(type.substr(strict.size()));
}

std::string_view PartFolder(std::string_view partName) noexcept {
  const std::size_t slash = partName.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : partName.substr(0, slash + 1);
}

std::string RelationshipsPartName(std::string_view ownerName) {
  const std::string_view folder = PartFolder(ownerName);
  std::string name(folder);
  name.append("_rels/").append(ownerName.substr(folder.size())).append(".rels");
  return name;
}

std::string ResolveRelationshipTarget(std::string_view rootPath, std::string_view target,
                                      std::string_view targetType, std::string_view mode) {
  std::string resolved(target);
  std::replace(resolved.begin(), resolved.end(), '\\', '/');
  if (!SameAsciiTextIgnoringCase(mode, "External") && targetType != XLSXRelTypeHyperlink &&
      !resolved.empty()) {
    if (resolved.front() == '/')
      resolved.erase(0, 1);
    else
      resolved.insert(0, rootPath);
  }
  return CollapseZIPParentFolders(resolved);
}

} // namespace wv
