#pragma once
// Entry names of the package: the stored form, the form of a requested name, and how the two
// are compared. Names are byte strings; requested names are used as their UTF-8 bytes, which
// for the parts of a workbook are plain ASCII.

#include <string>
#include <string_view>

namespace wv {

// The stored name's normal form: every "\" becomes "/", then one leading "/" is removed.
std::string CheckZIPEntryName(std::string name);

// A requested name's normal form: each "/../" after the first character is removed with the
// folder before it, then one leading "/" is removed. A "\" is left as it is.
std::string NormalizeZIPLookupName(std::string name);

// Same length and bytes, ASCII letters compared without regard to case.
bool SameZIPEntryName(std::string_view a, std::string_view b) noexcept;

// The name as text for a message: UTF-8 when it is valid UTF-8, else read as Latin-1.
std::string DecodeZIPEntryName(std::string_view name);

} // namespace wv
