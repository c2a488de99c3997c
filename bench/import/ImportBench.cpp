// bench-import FILE.xlsx...: the settlement import of each workbook from file to committed
// rows, step by step, on the test database server named by WV_PG_ENV (a fresh company
// database for each file), and COPY of the same rows into a table of the same shape beside
// it. Steps: read (load the workbook), document (make the settlement document), transfer
// (send the document as the call's one text parameter to a statement that only takes its
// length), server (the log function's call less the transfer), and the same call again
// with every line already stored.
#include "FormatSettings.h"
#include "PgQuery.h"
#include "PgStoredProc.h"
#include "SettlementDocument.h"
#include "TestDatabase.h"
#include "wbLoadWorkbook.h"
#include "wbWorkbook.h"

#include <chrono>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

using TConnection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// A plain libpq connection for COPY, which the program's layer does not offer.
TConnection Connect(const std::string& database) {
  const wv::test::TTestServer& server = wv::test::TestServer();
  const std::string port = std::to_string(server.Port);
  const char* keys[] = {"host", "port", "dbname", "user", "password", "sslmode", nullptr};
  const char* values[] = {
      server.Host.c_str(),     port.c_str(), database.c_str(), server.User.c_str(),
      server.Password.c_str(), "require",    nullptr};
  TConnection connection(PQconnectdbParams(keys, values, 0), &PQfinish);
  if (PQstatus(connection.get()) != CONNECTION_OK)
    throw std::runtime_error(PQerrorMessage(connection.get()));
  return connection;
}

void Check(PGresult* result, ExecStatusType expected, PGconn* connection) {
  const bool ok = PQresultStatus(result) == expected;
  PQclear(result);
  if (!ok)
    throw std::runtime_error(PQerrorMessage(connection));
}

std::string CopyOut(PGconn* connection, const std::string& sql) {
  Check(PQexec(connection, sql.c_str()), PGRES_COPY_OUT, connection);
  std::string rows;
  char* buffer = nullptr;
  for (int n; (n = PQgetCopyData(connection, &buffer, 0)) > 0; PQfreemem(buffer))
    rows.append(buffer, static_cast<std::size_t>(n));
  Check(PQgetResult(connection), PGRES_COMMAND_OK, connection);
  return rows;
}

// Sends the rows with COPY FROM STDIN in pieces of 1 MiB, as a client would; the time of
// the whole command, transfer included.
double CopyIn(PGconn* connection, const std::string& sql, const std::string& rows) {
  const Clock::time_point start = Clock::now();
  Check(PQexec(connection, sql.c_str()), PGRES_COPY_IN, connection);
  for (std::size_t at = 0; at < rows.size(); at += 1 << 20) {
    const std::size_t size = std::min<std::size_t>(1 << 20, rows.size() - at);
    if (PQputCopyData(connection, rows.data() + at, static_cast<int>(size)) != 1)
      throw std::runtime_error(PQerrorMessage(connection));
  }
  if (PQputCopyEnd(connection, nullptr) != 1)
    throw std::runtime_error(PQerrorMessage(connection));
  Check(PQgetResult(connection), PGRES_COMMAND_OK, connection);
  return Seconds(start);
}

void Measure(const std::string& path) {
  wv::TwbWorkbook book;
  Clock::time_point start = Clock::now();
  wv::LoadWorkbook(book, path);
  const double read = Seconds(start);
  start = Clock::now();
  const std::string document = wv::SettlementDocument(book, path);
  const double making = Seconds(start);

  wv::test::TTestDatabase company(wv::test::TTestDatabaseKind::Company);
  wv::TPgConnection connection(company.Settings());
  wv::TPgQuery length(connection, "select octet_length(:pDoc::text) as n");
  length.ParamByName("pDoc").SetAsString(document);
  length.Open(); // the connection is open before anything is timed
  start = Clock::now();
  length.Refresh();
  const double transfer = Seconds(start);

  wv::TPgStoredProc call(connection, "o_incasari_trendyol_log_ins",
                         {{"pjsonincastrendyol", wv::TPgType::Text}});
  start = Clock::now();
  call.ExecProc({{"pJsonIncasTrendyol", document}});
  const double stored = Seconds(start);
  start = Clock::now();
  call.ExecProc({{"pJsonIncasTrendyol", document}});
  const double again = Seconds(start);

  TConnection raw = Connect(company.Name());
  const std::string rows = CopyOut(raw.get(), "copy log_incasari_trendyol to stdout");
  Check(PQexec(raw.get(), "create table copied (like log_incasari_trendyol including all)"),
        PGRES_COMMAND_OK, raw.get());
  const double copy = CopyIn(raw.get(), "copy copied from stdin", rows);
  wv::TPgQuery count(connection, "select count(*) from log_incasari_trendyol");
  count.Open();

  const double server = stored - transfer;
  std::printf("%9lld %8.3f %9.3f %9.3f %8.3f %9.3f %9.3f %7.3f %7.2f %8.2f %6.1f\n",
              static_cast<long long>(count.Field(0, 0).AsInteger()), read, making, transfer, server,
              stored, again, copy, stored / copy, server / copy,
              static_cast<double>(document.size()) / 1e6);
}

} // namespace

int main(int argc, char** argv) {
  // The settings of a Romanian desktop: day-first dates and a decimal comma.
  wv::TFormatSettings settings;
  settings.ShortDateFormat = "dd.mm.yyyy";
  settings.DecimalSeparator = ",";
  settings.ThousandSeparator = ".";
  wv::SetFormatSettings(settings);
  std::printf("%9s %8s %9s %9s %8s %9s %9s %7s %7s %8s %6s\n", "lines", "read s", "document",
              "transfer", "server", "call s", "again s", "COPY s", "x COPY", "srv/COPY", "doc MB");
  try {
    for (int i = 1; i < argc; ++i)
      Measure(argv[i]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench-import: %s\n", e.what());
    return 1;
  }
  return 0;
}
