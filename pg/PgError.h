#pragma once
// Errors of the database layer. The message is the server's own primary message unchanged
// (an empty one is said to be empty, with the SQLSTATE); a failure of the connection itself
// gets a Romanian lead and the server's or libpq's text after it. The SQLSTATE and the
// connection's state decide the class once, so callers catch a kind instead of parsing text.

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

// The connection could not be made, or it broke.
class EPgConnectionError : public EPgError {
public:
  using EPgError::EPgError;
};

// The connection broke under a statement (the server or the network went away: the
// connection is no longer usable, SQLSTATE class 08, or libpq gave up without one). What
// was read before may be out of date.
class EPgConnectionLost : public EPgConnectionError {
public:
  using EPgConnectionError::EPgConnectionError;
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

// Throws the loss of the connection under a statement, with libpq's text of it.
[[noreturn]] void ThrowConnectionLost(const char* text);

// Throws the error of a connection that could not be made or was lost.
[[noreturn]] void ThrowConnectionError(const pg_conn* connection);

} // namespace wv
