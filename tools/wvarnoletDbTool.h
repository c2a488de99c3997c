#pragma once
// wvarnolet-db as a function of its arguments and its two output streams: the version of the
// program's objects in a company database, and their upgrade to the program's.

#include "SchemaCatalog.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace wv {

class TPgConnection;

// Exit statuses: done, failed, wrong call.
inline constexpr int DbToolDone = 0;
inline constexpr int DbToolFailed = 1;
inline constexpr int DbToolWrongCall = 2;

extern const char* const DbToolUsage;

// Runs the call the arguments (without the program's name) make over that connection.
int RunDbTool(const std::vector<std::string>& args, TPgConnection& connection, std::ostream& out,
              std::ostream& err, const TSchemaCatalog& catalog = ProgramSchema());

} // namespace wv
