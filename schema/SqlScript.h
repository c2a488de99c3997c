#pragma once
// A script of SQL statements cut into its statements, so that each runs on its own and a
// failure names the one that failed and its line. Knows what may hide a ";": comments (-- and
// nested /* */), quoted texts and names ('...', E'...', "...") and dollar-quoted bodies
// ($$...$$, $tag$...$tag$).

#include <string>
#include <vector>

namespace wv {

struct TSqlStatement {
  std::string Text; // from its first word to its ";" (without it); comments before it left out
  int Line = 0;     // the line of the script its first word is on, from 1
};

// Throws for a quote, comment or body left open at the end of the script.
std::vector<TSqlStatement> SplitSqlStatements(const std::string& script);

} // namespace wv
