#include "PgConnection.h"

#include "PgError.h"

#include <chrono>
#include <cstring>
#include <libpq-fe.h>
#include <string_view>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace wv {

namespace {
// The longest a statement with a wait hook goes without running it.
constexpr std::chrono::milliseconds WaitSlice{50};

// Waits up to `timeoutMs` until the socket has something to read or, when `write`, room to
// write, whichever comes first; returns whether it has something to read.
bool PollSocket(int socket, int timeoutMs = 0, bool write = false) {
  if (socket < 0)
    return false;
#ifdef _WIN32
  WSAPOLLFD entry{static_cast<SOCKET>(socket),
                  static_cast<SHORT>(POLLRDNORM | (write ? POLLWRNORM : 0)), 0};
  return WSAPoll(&entry, 1, timeoutMs) > 0 && (entry.revents & POLLRDNORM) != 0;
#else
  pollfd entry{socket, static_cast<short>(POLLIN | (write ? POLLOUT : 0)), 0};
  return poll(&entry, 1, timeoutMs) > 0 && (entry.revents & POLLIN) != 0;
#endif
}

// libpq takes an empty value as one not given.
const char* SslModeText(TPgSslMode mode) {
  switch (mode) {
  case TPgSslMode::Require:
    return "require";
  case TPgSslMode::Prefer:
    return "prefer";
  case TPgSslMode::FromEnvironment:
    return "";
  }
  return "";
}

// Server notices are not for the user of a desktop program; libpq would print them.
void IgnoreNotice(void*, const char*) {}

void CheckResult(const pg_result* result, const pg_conn* connection) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
    ThrowResultError(result, connection);
}
} // namespace

void TPgResultDeleter::operator()(pg_result* result) const noexcept {
  PQclear(result);
}

TPgConnection::TPgConnection(TPgConnectionSettings settings) : FSettings(std::move(settings)) {}

TPgConnection::~TPgConnection() {
  Close();
}

void TPgConnection::Reconfigure() {
  Close();
}

void TPgConnection::SetServer(const std::string& server) {
  FSettings.Server = server;
  Reconfigure();
}

void TPgConnection::SetPort(int port) {
  FSettings.Port = port;
  Reconfigure();
}

void TPgConnection::SetDatabase(const std::string& database) {
  FSettings.Database = database;
  Reconfigure();
}

void TPgConnection::SetPassword(const std::string& password) {
  FSettings.Password = password;
  Reconfigure();
}

void TPgConnection::SetSslMode(TPgSslMode mode) {
  FSettings.SslMode = mode;
  Reconfigure();
}

void TPgConnection::SetDisconnected(bool disconnected) {
  FSettings.Disconnected = disconnected;
}

bool TPgConnection::Connected() const {
  return FHandle != nullptr && PQstatus(FHandle) == CONNECTION_OK;
}

void TPgConnection::Close() {
  if (FHandle != nullptr)
    PQfinish(FHandle);
  FHandle = nullptr;
}

void TPgConnection::EnsureOpen() {
  if (FHandle != nullptr && FSettings.Disconnected && PQstatus(FHandle) == CONNECTION_OK) {
    // Reading what is waiting on an idle socket tells whether the server has closed the
    // connection meanwhile (idle timeout, restart), so that is found before a statement is
    // sent rather than by failing it. The server's farewell message comes first and the end
    // of the stream after it, so read while anything is waiting.
    while (PQstatus(FHandle) == CONNECTION_OK && PollSocket(PQsocket(FHandle)))
      if (PQconsumeInput(FHandle) == 0)
        break;
    if (PQstatus(FHandle) != CONNECTION_OK)
      Close();
  }
  if (FHandle != nullptr && PQstatus(FHandle) != CONNECTION_OK)
    Close();
  if (FHandle != nullptr)
    return;
  const std::string port = FSettings.Port > 0 ? std::to_string(FSettings.Port) : "";
  const std::string timeout = std::to_string(FSettings.ConnectTimeoutSeconds);
  // The settings the code relies on are fixed here, whatever the server's defaults or the
  // environment (PGOPTIONS, PGDATESTYLE, PGCLIENTENCODING) say: timestamps are read as ISO
  // text, and every text is UTF-8. A dead network fails within seconds instead of waiting
  // for the system's TCP timeouts: the connection attempt has a limit, and an idle or busy
  // connection whose peer vanished is found by keepalives and the unacknowledged-data limit.
  const char* keys[] = {"host",
                        "port",
                        "dbname",
                        "user",
                        "password",
                        "sslmode",
                        "client_encoding",
                        "options",
                        "connect_timeout",
                        "keepalives",
                        "keepalives_idle",
                        "keepalives_interval",
                        "keepalives_count",
                        "tcp_user_timeout",
                        nullptr};
  const char* values[] = {FSettings.Server.c_str(),
                          port.c_str(),
                          FSettings.Database.c_str(),
                          FSettings.User.c_str(),
                          FSettings.Password.c_str(),
                          SslModeText(FSettings.SslMode),
                          "UTF8",
                          "-c DateStyle=ISO,YMD",
                          timeout.c_str(),
                          "1",
                          "10",
                          "3",
                          "3",
                          "20000",
                          nullptr};
  FHandle = PQconnectdbParams(keys, values, 0);
  if (FHandle == nullptr)
    throw EPgConnectionError("out of memory", "");
  if (PQstatus(FHandle) != CONNECTION_OK) {
    pg_conn* failed = FHandle;
    FHandle = nullptr;
    std::unique_ptr<pg_conn, decltype(&PQfinish)> owner(failed, &PQfinish);
    ThrowConnectionError(failed);
  }
  PQsetNoticeProcessor(FHandle, &IgnoreNotice, nullptr);
  // libpq sends PGDATESTYLE after the options, so it wins over them; set it back then.
  const char* dateStyle = PQparameterStatus(FHandle, "DateStyle");
  if (dateStyle == nullptr || std::string_view(dateStyle) != "ISO, YMD") {
    TPgResultPtr result(PQexec(FHandle, "set DateStyle = ISO, YMD"));
    CheckResult(result.get(), FHandle);
  }
}

TPgResultPtr TPgConnection::Execute(const std::string& sql,
                                    const std::vector<TPgParamValue>& params) {
  EnsureOpen();
  std::vector<Oid> types;
  std::vector<const char*> values;
  types.reserve(params.size());
  values.reserve(params.size());
  for (const TPgParamValue& param : params) {
    types.push_back(param.Oid);
    values.push_back(param.Text ? param.Text->c_str() : nullptr);
  }
  const int count = static_cast<int>(params.size());
  TPgResultPtr result = FOnWait
                            ? ExecuteWaiting(sql, count, types.data(), values.data())
                            : TPgResultPtr(PQexecParams(FHandle, sql.c_str(), count, types.data(),
                                                        values.data(), nullptr, nullptr, 0));
  CheckResult(result.get(), FHandle);
  return result;
}

// The blocking call's own steps: send, then take results until there are none, keeping the
// last and stopping once the connection is lost; a send that fails gives no result. Only
// the waits for the answer differ: they pass in slices that run the hook.
TPgResultPtr TPgConnection::ExecuteWaiting(const std::string& sql, int count, const unsigned* types,
                                           const char* const* values) {
  // A statement sent from the hook would take the answers of the one waiting.
  if (FWaiting)
    throw Exception("A statement is already running on this connection");
  FWaiting = true;
  FHookDue = std::chrono::steady_clock::now() + WaitSlice;
  // A large document goes out while the hook runs too: the send only queues it, and the
  // queue is flushed as the socket takes it.
  PQsetnonblocking(FHandle, 1);
  struct TDone {
    TPgConnection& Connection;
    ~TDone() {
      PQsetnonblocking(Connection.FHandle, 0);
      Connection.FWaiting = false;
    }
  } done{*this};
  if (PQsendQueryParams(FHandle, sql.c_str(), count, types, values, nullptr, nullptr, 0) == 0)
    return nullptr;
  int unsent = PQflush(FHandle);
  for (; unsent > 0; unsent = PQflush(FHandle))
    AwaitSocket(true);
  // The blocking call's send fails the same way, and gives no result either.
  if (unsent < 0)
    return nullptr;
  TPgResultPtr last;
  for (;;) {
    while (PQisBusy(FHandle))
      AwaitSocket(false);
    TPgResultPtr next(PQgetResult(FHandle));
    if (!next)
      break;
    last = std::move(next);
    if (PQstatus(FHandle) == CONNECTION_BAD)
      break;
  }
  return last;
}

// Waits one slice for the answer (or for room to send), runs the hook once a slice has
// passed, and reads what arrived. The input is read after every slice, whether the socket
// showed data or not: the TLS layer may hold bytes already taken from the socket.
void TPgConnection::AwaitSocket(bool write) {
  PollSocket(PQsocket(FHandle), static_cast<int>(WaitSlice.count()), write);
  if (const auto now = std::chrono::steady_clock::now(); now >= FHookDue) {
    FOnWait();
    FHookDue = now + WaitSlice;
  }
  // A read that fails has lost the connection. The blocking call reports the text libpq
  // adds for that failure; taking a result now would add a complaint about the closed
  // socket to it.
  const std::size_t known = std::strlen(PQerrorMessage(FHandle));
  if (PQconsumeInput(FHandle) == 0) {
    const char* message = PQerrorMessage(FHandle);
    ThrowConnectionLost(std::strlen(message) >= known ? message + known : message);
  }
}

void TPgConnection::ExecuteScript(const std::string& sql) {
  EnsureOpen();
  TPgResultPtr result(PQexec(FHandle, sql.c_str()));
  CheckResult(result.get(), FHandle);
}

} // namespace wv
