#pragma once
// The relationships of a package part: which other part (or outside address) each of its
// ids names, and of which type. Targets are stored resolved to part names of the package.

#include <string>
#include <string_view>
#include <vector>

namespace wv {

struct TwbXLSXRelationship {
  std::string ID;
  std::string Target;
  std::string TargetType;
  std::string Mode;
};

class TwbXLSXRelationships {
public:
  // Linear searches comparing whole texts without regard to ASCII letter case; the first
  // match wins; null when none.
  const TwbXLSXRelationship* Find(std::string_view id) const noexcept;
  const TwbXLSXRelationship* FindByType(std::string_view targetType) const noexcept;
  const TwbXLSXRelationship* FindByTarget(std::string_view target) const noexcept;
  // Replaces the fields of the item with that id, or appends a new one.
  void AddOrUpdate(std::string id, std::string target, std::string targetType, std::string mode);

  int Count() const noexcept { return static_cast<int>(FItems.size()); }
  const TwbXLSXRelationship& Items(int index) const {
    return FItems.at(static_cast<size_t>(index));
  }

private:
  std::vector<TwbXLSXRelationship> FItems;
};

// A relationship type of the Strict conformance as the transitional type of the same name;
// any other type as it is.
std::string TransitionalRelationshipType(std::string_view type);

// The folder of a part name: everything up to and including its last "/" (empty when none).
std::string_view PartFolder(std::string_view partName) noexcept;
// The relationship part of a part: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels";
// the empty name (the package itself) gives "_rels/.rels".
std::string RelationshipsPartName(std::string_view ownerName);
// A relationship's Target as a part name: back slashes made forward, resolved against the
// owner's folder (a leading "/" means the package root) unless the target is external or a
// hyperlink, and every "/../" collapsed with the segment before it.
std::string ResolveRelationshipTarget(std::string_view rootPath, std::string_view target,
                                      std::string_view targetType, std::string_view mode);

} // namespace wv
