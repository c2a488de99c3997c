/*
 * Exercises TPgQuery, TPgStoredProc and TPgConnection against a test database that the fixture
 * creates for each test. A query is built on a connection from SQL with named parameters; its
 * parameters are set by name, Open runs it, and FieldByName reads the current row. Next, SetRecNo,
 * Refresh and Close move through or reset the result. The later tests force server errors, wrong
 * settings, a terminated backend and a silent socket, and check the exception type and message
 * that each one raises.
 */
#include "PgQuery.h"

#include "PgError.h"
#include "PgStoredProc.h"
#include "SilentServer.h"
#include "TestDatabase.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

using wv::test::TTestDatabase;
using wv::test::TTestDatabaseKind;

// Members initialize in declaration order, so Db exists before Connection is built from its
// settings.
class PgQueryTest : public testing::Test {
protected:
  TTestDatabase Db{TTestDatabaseKind::Empty};
  wv::TPgConnection Connection{Db.Settings()};
};

TEST_F(PgQueryTest, ParametersAreSetByNameWithoutRegardToCase) {
  // ':pEmitent' in quotes is a literal and comes back as text; :PP is the parameter that
  // ParamByName("pp") sets, and ::int is a cast.
  wv::TPgQuery query(Connection, "select :pEmitent as a, ':pEmitent' as b, :PP::int + 1 as c");
  query.ParamByName("PEMITENT").SetAsString("ana");
  query.ParamByName("pp").SetAsString("41");
  query.Open();
  EXPECT_EQ(query.FieldByName("A").AsString(), "ana");
  EXPECT_EQ(query.FieldByName("b").AsString(), ":pEmitent");
  EXPECT_EQ(query.FieldByName("c").AsInteger(), 42);
  // A name that does not occur in the SQL throws rather than being added.
  EXPECT_THROW(query.ParamByName("missing"), wv::Exception);
}

TEST_F(PgQueryTest, TypedValuesAndNullsRoundTrip) {
  // The SQL casts set the column types that the DataType checks below expect.
  wv::TPgQuery query(Connection, "select :t::text as t, :i::bigint as i, :n::numeric as n, "
                                 ":d::date as d, :ts::timestamp as ts, :b::boolean as b, "
                                 "null::text as nt, null::int as ni, null::date as nd");
  // A quote, an apostrophe, a backslash and non-ASCII letters must come back byte for byte.
  query.ParamByName("t").SetAsString("ş\"'\\ ü");
  // The value lies outside the 32-bit range, so the round trip needs 64-bit handling both ways.
  query.ParamByName("i").SetAsInteger(-9'000'000'000);
  query.ParamByName("n").SetAsFloat(1234.5);
  query.ParamByName("d").SetAsDate(wv::EncodeDate(2025, 10, 2));
  // Date plus time gives a datetime carrying 250 ms, and the zzz format below checks that the
  // milliseconds survive.
  query.ParamByName("ts").SetAsDateTime(wv::EncodeDate(2025, 10, 1) +
                                        wv::EncodeTime(14, 5, 9, 250));
  query.ParamByName("b").SetAsBoolean(true);
  query.Open();
  EXPECT_EQ(query.FieldByName("t").AsString(), "ş\"'\\ ü");
  EXPECT_EQ(query.FieldByName("i").AsInteger(), -9'000'000'000);
  EXPECT_EQ(query.FieldByName("i").DataType(), wv::TPgType::Integer);
  EXPECT_EQ(query.FieldByName("n").AsFloat(), 1234.5);
  EXPECT_EQ(query.FieldByName("n").DataType(), wv::TPgType::Numeric);
  EXPECT_EQ(query.FieldByName("d").AsDateTime(), wv::EncodeDate(2025, 10, 2));
  EXPECT_EQ(query.FieldByName("d").DataType(), wv::TPgType::Date);
  EXPECT_EQ(wv::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", query.FieldByName("ts").AsDateTime()),
            "2025-10-01 14:05:09.250");
  EXPECT_EQ(query.FieldByName("ts").DataType(), wv::TPgType::DateTime);
  EXPECT_TRUE(query.FieldByName("b").AsBoolean());
  // SQL NULL reads as IsNull with an empty AsString for text, integer and date columns alike.
  for (const char* name : {"nt", "ni", "nd"}) {
    EXPECT_TRUE(query.FieldByName(name).IsNull()) << name;
    EXPECT_EQ(query.FieldByName(name).AsString(), "") << name;
  }
  EXPECT_FALSE(query.FieldByName("t").IsNull());
}

TEST_F(PgQueryTest, NullParameterAndTypedDateParameter) {
  // :p is never set and goes as NULL, so `is null` is true; :d has no cast, and its value comes
  // back as a date because the data type is set on the parameter.
  wv::TPgQuery query(Connection, "select :p is null as isnull, :d as d");
  query.ParamByName("d").SetDataType(wv::TPgType::Date);
  query.ParamByName("d").SetAsDate(wv::EncodeDate(2024, 2, 29));
  query.Open();
  EXPECT_TRUE(query.FieldByName("isnull").AsBoolean());
  EXPECT_EQ(query.FieldByName("d").DataType(), wv::TPgType::Date);
}

TEST_F(PgQueryTest, DatasetNavigationRefreshAndClose) {
  Db.Execute("create table t (n int); insert into t values (1), (2), (3);");
  wv::TPgQuery query(Connection, "select n from t order by n");
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(query.RecordCount(), 0);
  query.Open();
  EXPECT_TRUE(query.Active());
  EXPECT_EQ(query.RecordCount(), 3);
  // Two Next calls from the first row reach n = 3, and a third moves past the last row to Eof.
  query.Next();
  query.Next();
  EXPECT_EQ(query.FieldByName("n").AsInteger(), 3);
  query.Next();
  EXPECT_TRUE(query.Eof());
  // The rows change behind the open query; Refresh must keep the record number set just before it.
  Db.Execute("delete from t where n = 3; insert into t values (0);");
  query.SetRecNo(1);
  query.Refresh();
  EXPECT_EQ(query.RecNo(), 1);
  EXPECT_EQ(query.FieldByName("n").AsInteger(), 1);
  query.Close();
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(query.RecordCount(), 0);
}

TEST_F(PgQueryTest, ServerMessagePassesThroughUnchanged) {
  Db.Execute("create function f(a text, b bigint) returns void language plpgsql as "
             "$$ begin raise exception 'Mesaj %: \"%\"', b, a; end $$;");
  // The call text is built from the function name and the parameter list, and ExecProc matches the
  // names A and B to a and b regardless of case.
  wv::TPgStoredProc call(Connection, "f", {{"a", wv::TPgType::Text}, {"b", wv::TPgType::Integer}});
  EXPECT_EQ(call.Sql(), "SELECT * FROM f(:a, :b)");
  try {
    call.ExecProc({{"A", "x"}, {"B", "7"}});
    FAIL() << "no error raised";
  } catch (const wv::EPgRaisedError& error) {
    EXPECT_EQ(error.Message(), "Mesaj 7: \"x\"");
    EXPECT_EQ(error.SqlState(), "P0001");
  }
  wv::TPgQuery missing(Connection, "select * from nowhere");
  try {
    missing.Open();
    FAIL() << "no error raised";
  } catch (const wv::EPgError& error) {
    // The server's primary text arrives as is, with no severity prefix.
    EXPECT_EQ(error.Message(), "relation \"nowhere\" does not exist");
  }
}

TEST_F(PgQueryTest, AnEmptyServerMessageIsNeverPassedOn) {
  Db.Execute("create function f() returns void language plpgsql as "
             "$$ begin raise exception using message = '', errcode = 'P0001'; end $$;");
  wv::TPgStoredProc call(Connection, "f", {});
  try {
    call.ExecProc({});
    FAIL() << "no error raised";
  } catch (const wv::EPgRaisedError& error) {
    EXPECT_EQ(error.Message(),
              "Serverul de baze de date a refuzat comanda fara un mesaj (SQLSTATE P0001)");
  }
}

TEST_F(PgQueryTest, ConnectionFailureCarriesLibpqMessageWithoutLineBreak) {
  wv::TPgConnectionSettings settings = Db.Settings();
  settings.Password = "wrong";
  wv::TPgConnection connection(settings);
  try {
    connection.Execute("select 1");
    FAIL() << "connected with a wrong password";
  } catch (const wv::EPgConnectionError& error) {
    EXPECT_NE(error.Message().find("password authentication failed for user"), std::string::npos)
        << error.Message();
    // libpq's error text normally ends in a newline, and the message must not.
    EXPECT_NE(error.Message().back(), '\n');
  }
}

TEST_F(PgQueryTest, SslRequireAndPreferBothEncryptAgainstAnSslServer) {
  // Both modes must end up encrypted against this server; pg_stat_ssl is read for the session's
  // own backend.
  for (const wv::TPgSslMode mode : {wv::TPgSslMode::Require, wv::TPgSslMode::Prefer}) {
    wv::TPgConnection connection(wv::test::TestSettings(Db.Name(), mode));
    wv::TPgQuery query(connection, "select ssl from pg_stat_ssl where pid = pg_backend_pid()");
    query.Open();
    EXPECT_TRUE(query.FieldByName("ssl").AsBoolean());
  }
}

TEST_F(PgQueryTest, RetargetingClosesTheConnection) {
  wv::TPgQuery query(Connection, "select current_database() as db");
  query.Open();
  EXPECT_TRUE(Connection.Connected());
  // Changing the database drops the connection, and Refresh reconnects to the new database.
  Connection.SetDatabase("postgres");
  EXPECT_FALSE(Connection.Connected());
  query.Refresh();
  EXPECT_EQ(query.FieldByName("db").AsString(), "postgres");
}

// The server ends the session of `connection` (as an idle timeout or a restart would).
void TerminateBackendOf(wv::TPgConnection& connection, const TTestDatabase& db) {
  // Reading the pid through the connection also makes sure it is open; a separate admin session
  // then ends it, waiting up to 5000 milliseconds for the backend to exit.
  wv::TPgQuery pid(connection, "select pg_backend_pid() as pid");
  pid.Open();
  wv::TPgConnection admin(db.Settings());
  wv::TPgQuery kill(admin, "select pg_terminate_backend(:pid::int, 5000)");
  kill.ParamByName("pid").SetAsString(pid.FieldByName("pid").AsString());
  kill.Open();
}

TEST_F(PgQueryTest, DisconnectedModeReopensAConnectionTheServerClosed) {
  // In disconnected mode a connection the server closed is reopened silently by the next Open.
  Connection.SetDisconnected(true);
  TerminateBackendOf(Connection, Db);
  wv::TPgQuery query(Connection, "select 1 as one");
  query.Open();
  EXPECT_EQ(query.FieldByName("one").AsInteger(), 1);
}

TEST_F(PgQueryTest, ConnectedModeReportsTheLossThenReconnects) {
  // In connected mode the first Open after the loss throws EPgConnectionLost, and the next Open
  // succeeds on a new connection.
  TerminateBackendOf(Connection, Db);
  wv::TPgQuery query(Connection, "select 1 as one");
  try {
    query.Open();
    FAIL() << "the lost connection went unnoticed";
  } catch (const wv::EPgConnectionLost& error) {
    // One line after a Romanian lead, ending so that the error box adds nothing.
    const std::string& message = error.Message();
    EXPECT_EQ(
        message.rfind("Legatura cu serverul de baze de date s-a pierdut. Mesajul primit: \"", 0),
        0u)
        << message;
    EXPECT_EQ(message.find_first_of("\t\n"), std::string::npos) << message;
    // ErrorBoxText must leave the message unchanged: no tab, no newline, and nothing appended.
    EXPECT_EQ(wv::ErrorBoxText(message), message);
  }
  query.Open();
  EXPECT_EQ(query.FieldByName("one").AsInteger(), 1);
}

// A server that accepts the connection and never answers (a dead network looks the same)
// fails the statement within the connection timeout, not after minutes.
TEST_F(PgQueryTest, AServerThatNeverAnswersFailsWithinTheTimeout) {
  // The silent server accepts the connection and never answers, and its port replaces the real
  // one.
  const wv::test::TSilentServer server;
  wv::TPgConnectionSettings settings = Db.Settings();
  settings.Port = server.Port();
  wv::TPgConnection connection(settings);
  const auto start = std::chrono::steady_clock::now();
  try {
    connection.Execute("select 1");
    FAIL() << "connected to a socket that never answers";
  } catch (const wv::EPgConnectionError& error) {
    EXPECT_EQ(error.Message().rfind(
                  "Serverul de baze de date nu a raspuns la timp. Verificati reteaua. Mesajul "
                  "primit: \"",
                  0),
              0u)
        << error.Message();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The 3 extra seconds leave room for scheduling beyond the configured connect timeout.
  EXPECT_LT(elapsed, std::chrono::seconds(settings.ConnectTimeoutSeconds + 3));
}

// A connection that fails says in Romanian what happened and what to do, libpq's own text
// after it.
TEST_F(PgQueryTest, AFailedConnectionSaysWhatHappenedInRomanian) {
  // Each case changes one setting and expects the message to start with its lead, then " Mesajul
  // primit: \"" and libpq's own text.
  struct TCase {
    const char* Name;
    std::function<void(wv::TPgConnectionSettings&)> Change;
    const char* Lead;
  };
  const TCase cases[] = {
      {"closed port", [](wv::TPgConnectionSettings& s) { s.Port = 9; },
       "Serverul de baze de date refuza legatura: nu este pornit, sau adresa ori portul nu sunt "
       "cele bune. Cereti administratorului sa verifice serverul."},
      {"wrong password", [](wv::TPgConnectionSettings& s) { s.Password += "x"; },
       "Serverul de baze de date nu a primit utilizatorul sau parola. Verificati-le."},
      {"no database", [](wv::TPgConnectionSettings& s) { s.Database += "_lipsa"; },
       "Baza de date sau utilizatorul cerut nu exista pe server."},
  };
  for (const TCase& c : cases) {
    wv::TPgConnectionSettings settings = Db.Settings();
    c.Change(settings);
    try {
      // The connection is built inside the try, so an error thrown at construction or at Execute
      // is caught alike.
      wv::TPgConnection connection(settings);
      connection.Execute("select 1");
      ADD_FAILURE() << c.Name << ": connected";
    } catch (const wv::EPgConnectionError& error) {
      EXPECT_EQ(error.Message().rfind(std::string(c.Lead) + " Mesajul primit: \"", 0), 0u)
          << c.Name << ": " << error.Message();
    }
  }
}

} // namespace
