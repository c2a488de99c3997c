#pragma once
// The marketplace's answers as a message can show them: one line of whole characters, never
// longer than a message box can hold, whatever came (the service's JSON error, a list of plain
// error strings, an HTML page from a proxy or a firewall).

#include <string>

namespace wv {

// At most 300 bytes, never ending inside a UTF-8 sequence (PostgreSQL and the error box want
// whole characters), control characters as blanks.
std::string ShownText(const std::string& text);

// The service's own words from an error body: its "message", its "errors" (objects with a
// message, or plain strings, joined by "; ") or its "exception"; an HTML page by its title,
// else its text without tags; anything else as it came. Always one line.
std::string ServiceErrorText(const std::string& body);

} // namespace wv
