#include "PgConnection.h"

#include "PgError.h"

#include <libpq-fe.h>
#include <string_view>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace wv {

namespace {
bool SocketReadable(int socket) {
  if (socket < 0)
    return false;
#ifdef _WIN32
  WSAPOLLFD entry{static_cast<SOCKET>(socket), POLLRDNORM, 0};
  return WSAPoll(&entry, 1, 0) > 0;
#else
  pollfd entry{socket, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
#endif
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
    while (PQstatus(FHandle) == CONNECTION_OK && SocketReadable(PQsocket(FHandle)))
      if (PQconsumeInput(FHandle) == 0)
        break;
    if (PQstatus(FHandle) != CONNECTION_OK)
      Close();
  }
  if (FHandle != nullptr && PQstatus(FHandle) != CONNECTION_OK)
    Close();
  if (FHandle != nullptr)
    return;
  const std::string port = std::to_string(FSettings.Port);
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
                          FSettings.SslMode == TPgSslMode::Require ? "require" : "prefer",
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
  PQsetNoticeProcessor(FHandle, &IgnoreNotice, nullptr);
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
  TPgResultPtr result(PQexecParams(FHandle, sql.c_str(), static_cast<int>(params.size()),
                                   types.data(), values.data(), nullptr, nullptr, 0));
  CheckResult(result.get(), FHandle);
  return result;
}

void TPgConnection::ExecuteScript(const std::string& sql) {
  EnsureOpen();
  TPgResultPtr result(PQexec(FHandle, sql.c_str()));
  CheckResult(result.get(), FHandle);
}

} // namespace wv
