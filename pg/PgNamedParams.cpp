#include "PgNamedParams.h"

#include "AsciiCase.h"

namespace wv {
namespace {

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Index just past a quoted run that starts at `i` with `quote`; a doubled quote is part of
// the text. With backslash escapes (E'...'), a backslash protects the next character.
std::size_t SkipQuoted(const std::string& sql, std::size_t i, char quote, bool backslashes) {
  for (++i; i < sql.size(); ++i) {
    if (backslashes && sql[i] == '\\') {
      ++i;
    } else if (sql[i] == quote) {
      if (i + 1 < sql.size() && sql[i + 1] == quote)
        ++i;
      else
        return i + 1;
    }
  }
  return sql.size();
}

// $tag$ ... $tag$ bodies; returns `i` unchanged when no dollar quote starts there.
std::size_t SkipDollarQuoted(const std::string& sql, std::size_t i) {
  std::size_t j = i + 1;
  while (j < sql.size() && IsNameChar(sql[j]) && !(j == i + 1 && sql[j] >= '0' && sql[j] <= '9'))
    ++j;
  if (j >= sql.size() || sql[j] != '$')
    return i;
  const std::string tag = sql.substr(i, j - i + 1);
  const std::size_t end = sql.find(tag, j + 1);
  return end == std::string::npos ? sql.size() : end + tag.size();
}

std::size_t SkipBlockComment(const std::string& sql, std::size_t i) {
  int depth = 0; // block comments nest
  while (i < sql.size()) {
    if (sql.compare(i, 2, "/*") == 0) {
      ++depth;
      i += 2;
    } else if (sql.compare(i, 2, "*/") == 0) {
      i += 2;
      if (--depth == 0)
        return i;
    } else {
      ++i;
    }
  }
  return sql.size();
}

} // namespace

bool SameName(const std::string& a, const std::string& b) {
  return SameAsciiIgnoringCase(a, b);
}

TPgPositionalStatement ToPositional(const std::string& sql) {
  TPgPositionalStatement out;
  out.Sql.reserve(sql.size());
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    std::size_t next = i + 1;
    if (c == '\'') {
      const bool escapes =
          i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') && (i < 2 || !IsNameChar(sql[i - 2]));
      next = SkipQuoted(sql, i, '\'', escapes);
    } else if (c == '"') {
      next = SkipQuoted(sql, i, '"', false);
    } else if (c == '-' && sql.compare(i, 2, "--") == 0) {
      next = sql.find('\n', i);
      next = next == std::string::npos ? sql.size() : next;
    } else if (c == '/' && sql.compare(i, 2, "/*") == 0) {
      next = SkipBlockComment(sql, i);
    } else if (c == '$' && (i == 0 || !IsNameChar(sql[i - 1]))) {
      next = std::max(SkipDollarQuoted(sql, i), i + 1);
    } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
      next = i + 2;
    } else if (c == ':' && i + 1 < sql.size() && IsNameStart(sql[i + 1])) {
      std::size_t end = i + 1;
      while (end < sql.size() && IsNameChar(sql[end]))
        ++end;
      const std::string name = sql.substr(i + 1, end - i - 1);
      std::size_t index = 0;
      while (index < out.Names.size() && !SameName(out.Names[index], name))
        ++index;
      if (index == out.Names.size())
        out.Names.push_back(name);
      out.Sql += '$' + std::to_string(index + 1);
      i = end;
      continue;
    }
    out.Sql.append(sql, i, next - i);
    i = next;
  }
  return out;
}

} // namespace wv
