#pragma once
// File names are UTF-8 text everywhere in the program. The system's file functions take them
// through std::filesystem::path made here: on Windows a narrow string would be read in the
// ANSI code page, and a name with letters outside it (ş, ț, ğ...) would not be found.

#include <filesystem>
#include <string>
#include <string_view>

namespace wv {

std::filesystem::path PathFromUtf8(std::string_view utf8);

std::string Utf8FromPath(const std::filesystem::path& path);

} // namespace wv
