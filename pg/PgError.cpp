#include "PgError.h"

#include <libpq-fe.h>

namespace wv {
namespace {
// libpq ends its own messages with a line break; the user sees none.
std::string Trimmed(const char* text) {
  std::string message = text == nullptr ? "" : text;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
    message.pop_back();
  return message;
}
} // namespace

void ThrowResultError(const pg_result* result, const pg_conn* connection) {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  // No SQLSTATE means the error came from libpq itself: the connection is gone or the
  // answer never arrived.
  if (state == nullptr || primary == nullptr) {
    const char* text = result ? PQresultErrorMessage(result) : nullptr;
    if (text == nullptr || *text == '\0')
      text = PQerrorMessage(connection);
    throw EPgConnectionError(Trimmed(text), state ? state : "");
  }
  const std::string sqlState = state;
  std::string message = Trimmed(primary);
  if (sqlState.starts_with("08"))
    throw EPgConnectionError(std::move(message), sqlState);
  if (sqlState == "P0001")
    throw EPgRaisedError(std::move(message), sqlState);
  if (sqlState.starts_with("23"))
    throw EPgConstraintError(std::move(message), sqlState);
  throw EPgError(std::move(message), sqlState);
}

void ThrowConnectionError(const pg_conn* connection) {
  throw EPgConnectionError(Trimmed(PQerrorMessage(connection)), "");
}

} // namespace wv
