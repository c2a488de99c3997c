/*
 * Checks how SplitSqlStatements cuts a script into statements, each with its text and the 1-based
 * line it starts on, and how it refuses a script left open. Each case table pairs an input with
 * its expected result. The split cases compare text and line for every statement. The refusal
 * cases only look for a phrase naming the opening line inside the message.
 */
#include "SqlScript.h"

#include "Exception.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

struct TSplitCase {
  const char* Script;
  std::vector<TSqlStatement> Expected;
};

TEST(SqlScript, CutsAtTheSemicolonsOutsideQuotesCommentsAndBodies) {
  const TSplitCase cases[] = {
      {"", {}},
      {"-- only a comment\n  \n", {}},
      {"select 1; select 2", {{"select 1", 1}, {"select 2", 1}}},
      {"-- a; comment\ncreate table t (a int);\n\n/* b; /* nested; */ c; */ select 'x;y''z;'",
       {{"create table t (a int)", 2}, {"select 'x;y''z;'", 4}}},
      {"select \"a;b\" from t;select E'it\\'s;';",
       {{"select \"a;b\" from t", 1}, {"select E'it\\'s;'", 1}}},
      {"create function f() returns int language sql as $$ select 1; $$;\n"
       "create function g() returns int language plpgsql as $b$ begin return $1; end $b$;",
       {{"create function f() returns int language sql as $$ select 1; $$", 1},
        {"create function g() returns int language plpgsql as $b$ begin return $1; end $b$", 2}}},
      {"select a$b; select $1 + $2", {{"select a$b", 1}, {"select $1 + $2", 1}}},
  };
  for (const TSplitCase& c : cases) {
    const std::vector<TSqlStatement> got = SplitSqlStatements(c.Script);
    ASSERT_EQ(got.size(), c.Expected.size()) << c.Script;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Text, c.Expected[i].Text) << c.Script;
      EXPECT_EQ(got[i].Line, c.Expected[i].Line) << c.Script;
    }
  }
}

TEST(SqlScript, RefusesAQuoteOrBodyLeftOpenNamingItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"select 1;\nselect 'open", "un text intre apostrofuri inceput la linia 2"},
      {"create function f() as $x$ body $$;", "un corp intre dolari inceput la linia 1"},
      {"select 1;\n\n/* open", "un comentariu inceput la linia 3"},
  };
  // Each case needs only its phrase to appear, so the wording around it may change without failing
  // the test.
  for (const auto& [script, expected] : cases) {
    try {
      SplitSqlStatements(script);
      ADD_FAILURE() << "split: " << script;
    } catch (const Exception& error) {
      EXPECT_NE(error.Message().find(expected), std::string::npos) << error.Message();
    }
  }
}

} // namespace
} // namespace wv
