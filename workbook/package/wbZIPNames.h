#pragma once
// Entry names of the package: the stored form, the form of a requested name, and how the two
// are compared. Names are byte strings; requested names are used as their UTF-8 bytes, which
// for the parts of a workbook are plain ASCII.

#include <string>
#include <string_view>

namespace wv {

// The stored name's normal form: every "\" becomes "/", then one leading "/" is removed.
std::string CheckZIPEntryName(std::string name);

// Removes each "/../" with the folder before it, first occurrence first, until none is left
// or the name begins with one: "x/a/b/../../c" is "x/c", "a/../../b" is "../b", "/../a" stays.
// One pass over the name, however many there are.
std::string CollapseZIPParentFolders(std::string_view name);

// A requested name's normal form: its parent folders collapsed, then one leading "/"
// removed. A "\" is left as it is.
std::string NormalizeZIPLookupName(std::string name);

// Same length and bytes, ASCII letters compared without regard to case.
bool SameZIPEntryName(std::string_view a, std::string_view b) noexcept;

// The name as text for a message: UTF-8 when it is valid UTF-8, else read as Latin-1.
std::string DecodeZIPEntryName(std::string_view name);

} // namespace wv
