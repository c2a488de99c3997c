#pragma once
// wvarnolet-reconcile as a function of its arguments and its two output streams: the
// reconciliation of a period, computed by the company database as the window's, printed as
// text or JSON or written as CSV or .xlsx.

#include <iosfwd>
#include <string>
#include <vector>

namespace wv {

class TPgConnection;

// Exit statuses: nothing out of balance, exceptions found, failure, wrong call.
inline constexpr int ReconcileBalanced = 0;
inline constexpr int ReconcileFailed = 1;
inline constexpr int ReconcileWrongCall = 2;
inline constexpr int ReconcileOutOfBalance = 3;

extern const char* const ReconcileUsage;

// Runs the call the arguments (without the program's name) make over that connection.
int RunReconcileTool(const std::vector<std::string>& args, TPgConnection& connection,
                     std::ostream& out, std::ostream& err);

} // namespace wv
