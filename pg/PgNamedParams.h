#pragma once
// Statements are written with :name parameters; libpq wants $1, $2... This turns one into
// the other. A ":name" inside a string literal, a quoted identifier, a dollar-quoted body or
// a comment is text, and "::" is a cast, so neither is a parameter. Names match without
// regard to letter case: every use of one name becomes the same $n.

#include <string>
#include <vector>

namespace wv {

struct TPgPositionalStatement {
  std::string Sql;                // with $1, $2, ...
  std::vector<std::string> Names; // $n is Names[n - 1], as first written
};

TPgPositionalStatement ToPositional(const std::string& sql);

// ASCII case-insensitive equality, the rule for parameter and field names.
bool SameName(const std::string& a, const std::string& b);

} // namespace wv
