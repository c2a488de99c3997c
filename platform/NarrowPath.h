#pragma once
// Libraries that open files by narrow (char) names hand them to Windows, which reads them in
// the ANSI code page: a folder named with letters that code page lacks (ș and ț under the
// Central European one, ğ under the Western one) is not found. These name such a file so
// that it is.

#include <string>

namespace wv {

// The path in the ANSI code page, or its short (8.3) form in it when the long form has
// letters the code page lacks and the volume keeps short names; otherwise the long form with
// those letters replaced, which opens nothing.
std::string NarrowPath(const std::wstring& path);

// The folder of the running program, without a trailing separator.
std::wstring ProgramFolder();

} // namespace wv
