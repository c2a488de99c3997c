#pragma once
// Errors of the database layer. The message is the server's own primary message unchanged,
// or libpq's for a connection that cannot be made; the SQLSTATE decides the class once, so
// callers catch a kind instead of parsing text.

#include "Exception.h"

#include <string>

struct pg_conn;
struct pg_result;

namespace wv {

class EPgError : public Exception {
public:
  EPgError(std::string message, std::string sqlState)
      : Exception(std::move(message)), FSqlState(std::move(sqlState)) {}
  const std::string& SqlState() const noexcept { return FSqlState; }

private:
  std::string FSqlState;
};

// The server could not be reached, or the connection broke (SQLSTATE class 08, or none).
class EPgConnectionError : public EPgError {
public:
  using EPgError::EPgError;
};

// RAISE EXCEPTION in a server function (P0001).
class EPgRaisedError : public EPgError {
public:
  using EPgError::EPgError;
};

// A constraint of the database refused the statement (class 23).
class EPgConstraintError : public EPgError {
public:
  using EPgError::EPgError;
};

// Throws the error a failed statement result describes.
[[noreturn]] void ThrowResultError(const pg_result* result, const pg_conn* connection);

// Throws the error of a connection that could not be made or was lost.
[[noreturn]] void ThrowConnectionError(const pg_conn* connection);

} // namespace wv
