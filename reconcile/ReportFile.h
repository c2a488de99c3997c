#pragma once
// An export is written whole or not at all: into a new file beside the one asked for, which
// replaces it only once everything is written. A failure leaves no half-written file and no
// older file changed, and says which file and why.

#include <functional>
#include <string>

namespace wv {

// `write` writes the whole file at the path it is given (UTF-8) and throws on failure.
void WriteWholeFile(const std::string& path, const std::function<void(const std::string&)>& write);

// A text written as it is, whole or not at all.
void WriteWholeTextFile(const std::string& path, const std::string& text);

// The message of a file that could not be written.
std::string FileNotWrittenMessage(const std::string& path, const std::string& reason);

} // namespace wv
