#pragma once
// Windows hands text over as UTF-16 in wchar_t (two bytes there): folder names, regional
// settings, the command line. The program's text is UTF-8.

#include <string>
#include <string_view>

namespace wv {

std::string Utf8FromWide(std::wstring_view text);

} // namespace wv
