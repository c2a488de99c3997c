#pragma once
// A PostgreSQL connection that is never opened explicitly: the first statement that needs it
// opens it. Changing a setting closes it, so the next statement goes to the new target. In
// disconnected mode a connection the server has closed meanwhile is re-opened before the
// next statement instead of failing it. Every statement commits on its own. A failure of the
// connection itself (cannot be made, or lost) is an EPgConnectionError (PgError.h).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace wv {

// FromEnvironment: as libpq's environment or service file says (PGSSLMODE; "prefer" without).
enum class TPgSslMode { Require, Prefer, FromEnvironment };

// An empty text, or a port of 0, leaves the setting to libpq's environment (PGHOST, PGPORT,
// PGDATABASE, PGUSER, PGPASSWORD or the password file, PGSERVICE) and its defaults.
struct TPgConnectionSettings {
  std::string Server;
  int Port = 5432;
  std::string Database;
  std::string User;
  std::string Password;
  TPgSslMode SslMode = TPgSslMode::Require;
  bool Disconnected = false;
  // How long opening the connection may take before it fails.
  int ConnectTimeoutSeconds = 5;
};

struct TPgResultDeleter {
  void operator()(pg_result* result) const noexcept;
};
using TPgResultPtr = std::unique_ptr<pg_result, TPgResultDeleter>;

// A parameter value as sent: its type's OID and its text, or no text for null.
struct TPgParamValue {
  unsigned Oid = 0;
  const std::string* Text = nullptr;
};

class TPgConnection {
public:
  explicit TPgConnection(TPgConnectionSettings settings = {});
  ~TPgConnection();
  TPgConnection(const TPgConnection&) = delete;
  TPgConnection& operator=(const TPgConnection&) = delete;

  const TPgConnectionSettings& Settings() const { return FSettings; }
  void SetServer(const std::string& server);
  void SetPort(int port);
  void SetDatabase(const std::string& database);
  void SetPassword(const std::string& password);
  void SetSslMode(TPgSslMode mode);
  void SetDisconnected(bool disconnected);

  bool Connected() const;
  void Close();

  // Runs one statement with positional parameters ($1...) and returns its rows; throws
  // EPgError with the server's message on failure.
  TPgResultPtr Execute(const std::string& sql, const std::vector<TPgParamValue>& params = {});

  // While a hook is set, statements are sent with libpq's asynchronous calls and the hook
  // runs about every 50 ms until the answer has arrived, so that a window can keep handling
  // its events during a long call; the result and the errors are those of the blocking call.
  // The hook must neither throw nor run statements on this connection. An empty function
  // removes it.
  void SetOnWait(std::function<void()> onWait) { FOnWait = std::move(onWait); }

  // Runs a script of several statements without parameters (one round trip).
  void ExecuteScript(const std::string& sql);

private:
  void EnsureOpen();
  void Reconfigure();
  TPgResultPtr ExecuteWaiting(const std::string& sql, int count, const unsigned* types,
                              const char* const* values);
  void AwaitSocket(bool write);

  TPgConnectionSettings FSettings;
  pg_conn* FHandle = nullptr;
  std::function<void()> FOnWait;
  bool FWaiting = false;
  std::chrono::steady_clock::time_point FHookDue;
};

// Sets a connection's wait hook for the lifetime of the object.
class TPgWaitScope {
public:
  TPgWaitScope(TPgConnection& connection, std::function<void()> onWait) : FConnection(connection) {
    FConnection.SetOnWait(std::move(onWait));
  }
  ~TPgWaitScope() { FConnection.SetOnWait({}); }
  TPgWaitScope(const TPgWaitScope&) = delete;
  TPgWaitScope& operator=(const TPgWaitScope&) = delete;

private:
  TPgConnection& FConnection;
};

} // namespace wv
