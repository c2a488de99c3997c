#pragma once
// Whether a failure means the company server was lost (unreachable, or the connection
// broke), as opposed to a statement it refused. The one place that tells them apart.

#include <exception>

namespace wv {

bool IsConnectionLost(const std::exception& error);

} // namespace wv
