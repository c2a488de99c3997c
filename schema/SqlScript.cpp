/*
 * A single-pass scanner walks the script with a position and a line counter. Its main loop skips
 * whitespace and comments, cuts at each ";" it reaches, and hands any other character to
 * SkipToken, which jumps over a whole quoted text, name or dollar body. A statement starts at its
 * first character that is neither space nor comment, so comments inside a statement stay in its
 * text.
 */
#include "SqlScript.h"

#include "Exception.h"

#include <cctype>

namespace wv {
namespace {

bool IsTagStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsTagChar(char c) {
  return IsTagStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

class TScanner {
public:
  explicit TScanner(const std::string& script) : FScript(script) {}

  std::vector<TSqlStatement> Statements() {
    std::vector<TSqlStatement> statements;
    // Stays npos between statements, so ";;" or a script of only comments yields no statement.
    std::size_t start = std::string::npos; // the current statement's first word
    int startLine = 0;
    while (FPos < FScript.size()) {
      const char c = FScript[FPos];
      if (c == '\n') {
        ++FLine;
        ++FPos;
      } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
        ++FPos;
      } else if (StartsWith("--")) {
        // Stops at the newline without passing it, so the main loop still counts that line.
        SkipLineComment();
      } else if (StartsWith("/*")) {
        SkipBlockComment();
      } else if (c == ';') {
        if (start != std::string::npos)
          statements.push_back({FScript.substr(start, FPos - start), startLine});
        start = std::string::npos;
        ++FPos;
      } else {
        if (start == std::string::npos) {
          start = FPos;
          startLine = FLine;
        }
        SkipToken();
      }
    }
    // The last statement may lack its ";"; its text then runs to the end of the script, trailing
    // spaces included.
    if (start != std::string::npos)
      statements.push_back({FScript.substr(start), startLine});
    return statements;
  }

private:
  bool StartsWith(std::string_view text) const {
    return FScript.compare(FPos, text.size(), text) == 0;
  }

  [[noreturn]] void Unclosed(const char* what, int line) const {
    throw Exception(std::string("Scriptul SQL se termina in ") + what + " inceput la linia " +
                    std::to_string(line));
  }

  // Moves past `count` characters, counting the lines they end.
  void Advance(std::size_t count) {
    for (std::size_t end = FPos + count; FPos < end; ++FPos)
      if (FScript[FPos] == '\n')
        ++FLine;
  }

  void SkipLineComment() {
    const std::size_t end = FScript.find('\n', FPos);
    FPos = end == std::string::npos ? FScript.size() : end;
  }

  void SkipBlockComment() {
    const int line = FLine;
    int depth = 0;
    while (FPos < FScript.size()) {
      if (StartsWith("/*")) {
        ++depth;
        Advance(2);
      } else if (StartsWith("*/")) {
        Advance(2);
        if (--depth == 0)
          return;
      } else {
        Advance(1);
      }
    }
    Unclosed("un comentariu", line);
  }

  void SkipQuoted(char quote, bool backslashEscapes) {
    const int line = FLine;
    Advance(1);
    while (FPos < FScript.size()) {
      const char c = FScript[FPos];
      if (backslashEscapes && c == '\\') {
        // A backslash and the character after it are passed together, so E'a\'b' stays one text.
        Advance(FPos + 1 < FScript.size() ? 2 : 1);
      } else if (c == quote) {
        Advance(1);
        if (FPos < FScript.size() && FScript[FPos] == quote)
          Advance(1); // a doubled quote stands for itself
        else
          return;
      } else {
        Advance(1);
      }
    }
    Unclosed(quote == '"' ? "un nume intre ghilimele" : "un text intre apostrofuri", line);
  }

  // A dollar quote's opening tag at FPos ("$$" or "$tag$"), or nothing when the "$" starts
  // something else (a parameter such as $1).
  std::string DollarTag() const {
    // "$$" gives "$$", "$body$" gives "$body$", and "$1" gives nothing, because a tag cannot start
    // with a digit.
    std::size_t end = FPos + 1;
    if (end < FScript.size() && IsTagStart(FScript[end]))
      while (end < FScript.size() && IsTagChar(FScript[end]))
        ++end;
    if (end < FScript.size() && FScript[end] == '$')
      return FScript.substr(FPos, end + 1 - FPos);
    return {};
  }

  void SkipToken() {
    const char c = FScript[FPos];
    if (c == '\'') {
      // Counts as E'...' only when the E is not the end of a longer word: in "E'x'" it counts, in
      // "name'x'" it does not.
      const bool escapes = FPos > 0 && (FScript[FPos - 1] == 'E' || FScript[FPos - 1] == 'e') &&
                           (FPos < 2 || !IsTagChar(FScript[FPos - 2]));
      SkipQuoted('\'', escapes);
    } else if (c == '"') {
      SkipQuoted('"', false);
    } else if (c == '$' && (FPos == 0 || !IsTagChar(FScript[FPos - 1]))) {
      // Reached only when the "$" does not follow a letter, digit or underscore, so the "$" in a$b
      // starts no quote.
      const std::string tag = DollarTag();
      if (tag.empty()) {
        Advance(1);
        return;
      }
      const int line = FLine;
      // The closing tag must match exactly, so "$a$ ... $b$ ... $a$" ends at the second "$a$".
      const std::size_t close = FScript.find(tag, FPos + tag.size());
      if (close == std::string::npos)
        Unclosed("un corp intre dolari", line);
      Advance(close + tag.size() - FPos);
    } else {
      Advance(1);
    }
  }

  const std::string& FScript;
  std::size_t FPos = 0;
  int FLine = 1;
};

} // namespace

std::vector<TSqlStatement> SplitSqlStatements(const std::string& script) {
  return TScanner(script).Statements();
}

} // namespace wv
