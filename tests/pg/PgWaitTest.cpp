// Statements sent while a wait hook is set: the hook runs while the server works, and what
// the caller gets, rows or errors, is what the blocking call gives.

#include "PgError.h"
#include "PgQuery.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace {

using wv::test::TTestDatabase;
using wv::test::TTestDatabaseKind;

class PgWaitTest : public testing::Test {
protected:
  TTestDatabase Db{TTestDatabaseKind::Empty};
  wv::TPgConnection Connection{Db.Settings()};
  int Waits = 0;
};

TEST_F(PgWaitTest, TheHookRunsWhileTheServerWorksAndLargeTextsGoAndComeWhole) {
  {
    const wv::TPgWaitScope scope(Connection, [this] { ++Waits; });
    wv::TPgQuery slow(Connection, "select pg_sleep(0.4), :n::int + 1 as n");
    slow.ParamByName("n").SetAsString("41");
    slow.Open();
    EXPECT_EQ(slow.FieldByName("n").AsInteger(), 42);
    EXPECT_GE(Waits, 3);
    // An answer of many TLS records, read as it arrives.
    wv::TPgQuery large(Connection, "select i, repeat('x', i % 100) as t "
                                   "from generate_series(1, 200000) i");
    large.Open();
    ASSERT_EQ(large.RecordCount(), 200000);
    EXPECT_EQ(large.Field(199999, 0).AsInteger(), 200000);
    EXPECT_EQ(large.Field(199998, 1).AsString(), std::string(99, 'x'));
    // A parameter larger than the socket takes at once, sent as the socket makes room.
    std::string text(40'000'000, 'y');
    text.back() = 'z';
    wv::TPgQuery sent(Connection, "select length(:t) as n, right(:t, 2) as tail");
    sent.ParamByName("t").SetAsString(text);
    sent.Open();
    EXPECT_EQ(sent.FieldByName("n").AsInteger(), 40'000'000);
    EXPECT_EQ(sent.FieldByName("tail").AsString(), "yz");
  }
  const int waited = Waits;
  wv::TPgQuery again(Connection, "select pg_sleep(0.2)");
  again.Open();
  EXPECT_EQ(Waits, waited);
}

struct TFailure {
  const char* Name;
  const char* Sql;
};

class PgWaitFailureTest : public PgWaitTest, public testing::WithParamInterface<TFailure> {};

// Each statement fails on a connection of its own, once without the hook and once with it:
// the class, message and SQLSTATE are the same, the lost connection included.
TEST_P(PgWaitFailureTest, FailsAsTheBlockingCallDoes) {
  Db.Execute("create table t (k int primary key); insert into t values (1);"
             "create function fail(n int) returns int language plpgsql as $$ begin "
             "perform pg_sleep(0.2); raise exception 'Linia % lipseste', n; end $$;"
             "create function add(n int) returns int language plpgsql as $$ begin "
             "perform pg_sleep(0.2); insert into t values (n); return n; end $$;");
  const auto failure = [this](bool hooked) {
    wv::TPgConnection connection(Db.Settings());
    wv::TPgQuery query(connection, GetParam().Sql);
    const wv::TPgWaitScope scope(connection, hooked ? std::function<void()>([this] { ++Waits; })
                                                    : std::function<void()>());
    try {
      query.Open();
    } catch (const wv::EPgError& error) {
      return std::string(typeid(error).name()) + " " + error.SqlState() + " " + error.Message();
    }
    return std::string("no failure");
  };
  const std::string blocking = failure(false);
  EXPECT_EQ(Waits, 0);
  EXPECT_EQ(failure(true), blocking);
  EXPECT_GE(Waits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, PgWaitFailureTest,
    testing::Values(TFailure{"Raised", "select fail(7)"}, TFailure{"Constraint", "select add(1)"},
                    TFailure{"DivisionAfterRows", "select pg_sleep(0.2), 1 / (3 - i) "
                                                  "from generate_series(1, 5) i"},
                    TFailure{"ConnectionLost", "select pg_sleep(0.2), "
                                               "pg_terminate_backend(pg_backend_pid()), "
                                               "pg_sleep(5)"}),
    [](const testing::TestParamInfo<TFailure>& info) { return info.param.Name; });

} // namespace
