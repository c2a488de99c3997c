/*
 * Table-driven checks of ToPositional, which turns named :parameters into PostgreSQL $n
 * placeholders and lists the names in order of first appearance. Each case gives the SQL, the
 * expected rewritten text and the expected names. Colons inside literals, quoted identifiers,
 * comments, dollar quotes, :: casts and array slices must stay untouched.
 */
#include "PgNamedParams.h"

#include <gtest/gtest.h>

namespace {

struct ParamCase {
  const char* name;
  const char* sql;
  const char* positional;
  std::vector<std::string> names;
};

class PgNamedParamsTest : public testing::TestWithParam<ParamCase> {};

TEST_P(PgNamedParamsTest, RewritesOnlyRealParameters) {
  const wv::TPgPositionalStatement statement = wv::ToPositional(GetParam().sql);
  EXPECT_EQ(statement.Sql, GetParam().positional);
  EXPECT_EQ(statement.Names, GetParam().names);
}

// The last argument names each instance after ParamCase::name, so a failure reads e.g.
// Statements/PgNamedParamsTest.Casts.
INSTANTIATE_TEST_SUITE_P(
    Statements, PgNamedParamsTest,
    testing::Values(
        ParamCase{"SameNameAnyCase",
                  "select :pEmitent, :PEMITENT, :pP",
                  "select $1, $1, $2",
                  {"pEmitent", "pP"}},
        ParamCase{"Casts", "select :a::date, x::text", "select $1::date, x::text", {"a"}},
        ParamCase{"StringLiterals",
                  "select ':no', 'it''s :no', :yes",
                  "select ':no', 'it''s :no', $1",
                  {"yes"}},
        ParamCase{"EscapeStrings", "select E'\\' :no', :yes", "select E'\\' :no', $1", {"yes"}},
        ParamCase{"QuotedIdentifiers",
                  "select \":no\" from t where a = :yes",
                  "select \":no\" from t where a = $1",
                  {"yes"}},
        ParamCase{"LineComments", "select 1 -- :no\n, :yes", "select 1 -- :no\n, $1", {"yes"}},
        ParamCase{"BlockCommentsNest",
                  "select /* a /* :no */ :no */ :yes",
                  "select /* a /* :no */ :no */ $1",
                  {"yes"}},
        ParamCase{"DollarQuotes",
                  "select $f$ :no $f$, $$ :no $$, :yes",
                  "select $f$ :no $f$, $$ :no $$, $1",
                  {"yes"}},
        ParamCase{"ArraySlicesAndColons", "select a[1:2], :x", "select a[1:2], $1", {"x"}},
        ParamCase{"Underscores", "where d >= :p_data_1", "where d >= $1", {"p_data_1"}}),
    [](const testing::TestParamInfo<ParamCase>& info) { return info.param.name; });

// Case folding covers ASCII letters only, and a name that is a prefix of another does not count as
// the same name.
TEST(PgNamedParams, SameNameIgnoresAsciiCaseOnly) {
  EXPECT_TRUE(wv::SameName("pJsonIncasTrendyol", "pjsonincastrendyol"));
  EXPECT_FALSE(wv::SameName("pData", "pDataIncep"));
}

} // namespace
