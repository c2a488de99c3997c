#pragma once
// The system date-time sections: built-in ids 14 and 22 and the locale codes F800 and F400
// stand for the user's own date and time patterns rather than for what their code says.

#include "wbNumberFormatElements.h"

#include <string>

namespace wv {

// Rewrites a regional date/time pattern (n for minutes, z for milliseconds, am/pm, quoted
// text) as a format code with the same parts.
std::string FormatCodeOfPattern(const std::string& pattern);

// A date-time section of the given system kind, built from the process-wide settings.
TwbNumberFormatSection SystemDateTimeSection(TwbNumberFormatSectionKind kind);

} // namespace wv
