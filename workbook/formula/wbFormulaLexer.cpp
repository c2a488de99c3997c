/*
 * Scans a formula text left to right into tokens with one TScanner, whose position FPos every
 * reader advances. Run skips whitespace, marks it on the next token, lets Next pick a reader from
 * the first character, and slices the consumed text into the token. An exhausted text yields the
 * closing tkEnd. References are tried before numbers and words so that cells, areas and whole rows
 * or columns arrive as one token, while sheet prefixes, external books, 3-D spans and table
 * brackets are consumed whole. Text no formula can hold throws EwbFormulaSyntax.
 */
#include "wbFormulaLexer.h"

#include "wbFormulaTextCase.h"

#include <charconv>
#include <optional>

namespace wv {
namespace {

bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters of names and unquoted sheet names; bytes of multi-byte UTF-8 sequences count
// as letters.
bool IsNameChar(char c) noexcept {
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' || c == '?' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Upper(char c) noexcept {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

class TScanner {
public:
  explicit TScanner(std::string_view text) : FText(text) {}

  std::vector<TwbFormulaToken> Run() {
    std::vector<TwbFormulaToken> tokens;
    for (;;) {
      bool space = false;
      while (FPos < FText.size() && IsSpace(FText[FPos])) {
        ++FPos;
        space = true;
      }
      const std::size_t start = FPos;
      // A default token has Kind tkEnd, which ends the loop after the last real token.
      TwbFormulaToken token = FPos < FText.size() ? Next() : TwbFormulaToken{};
      token.SpaceBefore = space;
      // Text covers everything the reader consumed, so a function token's text includes its "("
      // and a quoted sheet reference keeps its quotes.
      token.Text = FText.substr(start, FPos - start);
      tokens.push_back(std::move(token));
      if (tokens.back().Kind == tkEnd)
        return tokens;
    }
  }

private:
  char Peek(std::size_t ahead = 0) const noexcept {
    return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
  }

  static TwbFormulaToken Simple(TwbFormulaTokenKind kind) {
    TwbFormulaToken token;
    token.Kind = kind;
    return token;
  }

  TwbFormulaToken Next() {
    const char c = Peek();
    switch (c) {
    case '"':
      return String();
    case '#':
      return Error();
    case '\'':
      return QuotedSheet();
    case '[':
      return External();
    case '(':
      ++FPos;
      return Simple(tkOpenParen);
    case ')':
      ++FPos;
      return Simple(tkCloseParen);
    case '{':
      ++FPos;
      return Simple(tkOpenBrace);
    case '}':
      ++FPos;
      return Simple(tkCloseBrace);
    case ',':
      ++FPos;
      return Simple(tkComma);
    case ';':
      ++FPos;
      return Simple(tkSemicolon);
    case ':':
      ++FPos;
      return Simple(tkColon);
    case '<':
      // Two-character comparisons become one token, and the operator is told apart later by its
      // Text.
      FPos += Peek(1) == '=' || Peek(1) == '>' ? 2 : 1;
      return Simple(tkOperator);
    case '>':
      FPos += Peek(1) == '=' ? 2 : 1;
      return Simple(tkOperator);
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '&':
    case '=':
    case '%':
      ++FPos;
      return Simple(tkOperator);
    default:
      break;
    }
    if (IsDigit(c) || c == '.') {
      // Digits try a reference first so that "3:5" becomes whole rows; a lone "3" fails the band
      // test and is read as a number.
      if (std::optional<TwbFormulaToken> rows = Reference(false, {}, {}))
        return *rows;
      return Number();
    }
    if (IsNameChar(c) || c == '$')
      return Word();
    throw EwbFormulaSyntax{};
  }

  TwbFormulaToken String() {
    std::string value;
    // A doubled quote stands for one, so "a""b" gives a"b, and a text with no closing quote
    // throws.
    for (++FPos;; ++FPos) {
      if (FPos >= FText.size())
        throw EwbFormulaSyntax{};
      if (FText[FPos] == '"') {
        if (Peek(1) != '"')
          break;
        ++FPos;
      }
      value += FText[FPos];
    }
    ++FPos;
    TwbFormulaToken token = Simple(tkString);
    token.Constant = std::move(value);
    return token;
  }

  TwbFormulaToken Error() {
    // Codes are tried in order, and the first whose text matches the input case-insensitively,
    // compared over that text's length only, wins.
    for (int code = ecNull; code <= ecNA; ++code) {
      const std::string& text = ErrorCodeText(code);
      if (SameTextNoCase(FText.substr(FPos, text.size()), text)) {
        FPos += text.size();
        TwbFormulaToken token = Simple(tkError);
        token.Constant = static_cast<TwbFormulaErrorCode>(code);
        return token;
      }
    }
    throw EwbFormulaSyntax{};
  }

  TwbFormulaToken Number() {
    const std::size_t start = FPos;
    while (IsDigit(Peek()))
      ++FPos;
    if (Peek() == '.')
      for (++FPos; IsDigit(Peek());)
        ++FPos;
    // An E counts as an exponent only when a digit, or a sign and then a digit, follows. In "1E"
    // the E stays unread, and the name-character test below then throws.
    if (Upper(Peek()) == 'E' &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      FPos += 2;
      while (IsDigit(Peek()))
        ++FPos;
    }
    double value = 0;
    const char* first = FText.data() + start;
    const char* last = FText.data() + FPos;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number followed by a name character, as in "12AB", is a syntax error rather than two
    // tokens. A lone "." fails to convert and throws too.
    if (end != last || IsNameChar(Peek()) ||
        (error != std::errc() && error != std::errc::result_out_of_range))
      throw EwbFormulaSyntax{};
    TwbFormulaToken token = Simple(tkNumber);
    token.Constant = value;
    return token;
  }

  // 'Sheet name'!reference, the apostrophes inside doubled.
  TwbFormulaToken QuotedSheet() {
    const std::size_t start = FPos;
    std::string name;
    for (++FPos;; ++FPos) {
      if (FPos >= FText.size())
        throw EwbFormulaSyntax{};
      if (FText[FPos] == '\'') {
        if (Peek(1) != '\'')
          break;
        ++FPos;
      }
      name += FText[FPos];
    }
    ++FPos;
    // An empty name ('') or a quoted name without "!" after it is refused.
    if (Peek() != '!' || name.empty())
      throw EwbFormulaSyntax{};
    // SheetText runs from the opening quote through the closing one and leaves the "!" out.
    const std::string_view sheetText = FText.substr(start, FPos - start);
    ++FPos;
    return AfterSheet(std::move(name), sheetText);
  }

  // [1]Sheet!A1 or [1]!Name: a reference into another workbook.
  TwbFormulaToken External() {
    // The workbook index and the sheet or name after it are only skipped, since the whole becomes
    // a tkName. The sheet readers are called here just to advance.
    while (Peek() != ']') {
      if (FPos >= FText.size())
        throw EwbFormulaSyntax{};
      ++FPos;
    }
    ++FPos;
    if (Peek() == '!') {
      ++FPos;
      while (IsNameChar(Peek()))
        ++FPos;
    } else if (Peek() == '\'') {
      QuotedSheet();
    } else {
      Word();
    }
    return Simple(tkName);
  }

  TwbFormulaToken AfterSheet(std::string sheet, std::string_view sheetText) {
    // After a sheet prefix, #REF! is the only error accepted, as in Sheet1!#REF!.
    if (Peek() == '#') {
      TwbFormulaToken error = Error();
      if (std::get<TwbFormulaErrorCode>(error.Constant) != ecRefErr)
        throw EwbFormulaSyntax{};
      return error;
    }
    if (std::optional<TwbFormulaToken> reference = Reference(true, std::move(sheet), sheetText))
      return *reference;
    // A name defined for one sheet.
    const std::size_t start = FPos;
    while (IsNameChar(Peek()))
      ++FPos;
    // A sheet-level name cannot be called as a function.
    if (FPos == start || Peek() == '(')
      throw EwbFormulaSyntax{};
    return Simple(tkName);
  }

  TwbFormulaToken Word() {
    const std::size_t start = FPos;
    // Trying a reference first keeps "A1" from becoming a name. "LOG10(" also reads as a column
    // and a row, but EndsReference rejects the "(" so it falls through to a function.
    if (std::optional<TwbFormulaToken> reference = Reference(false, {}, {}))
      return *reference;
    while (IsNameChar(Peek()))
      ++FPos;
    const std::string_view word = FText.substr(start, FPos - start);
    if (word.empty())
      throw EwbFormulaSyntax{};
    if (Peek() == '!') {
      ++FPos;
      return AfterSheet(std::string(word), word);
    }
    // A colon after a word starts a 3-D span only if a sheet name and "!" follow. Otherwise FPos
    // is untouched and the colon becomes its own token.
    if (Peek() == ':' && ThreeDimensional())
      return Simple(tkName);
    if (Peek() == '(') {
      ++FPos;
      return Simple(tkFunction);
    }
    if (Peek() == '[') {
      TableReference();
      return Simple(tkName);
    }
    if (SameTextNoCase(word, "TRUE") || SameTextNoCase(word, "FALSE")) {
      TwbFormulaToken token = Simple(tkBoolean);
      token.Constant = SameTextNoCase(word, "TRUE");
      return token;
    }
    // When reached after an external prefix, a word opening with a digit or "." that is no
    // reference is refused.
    if (IsDigit(word.front()) || word.front() == '.')
      throw EwbFormulaSyntax{};
    return Simple(tkName);
  }

  // Sheet1:Sheet3!A1, a reference across sheets.
  bool ThreeDimensional() {
    std::size_t end = FPos + 1;
    while (end < FText.size() && IsNameChar(FText[end]))
      ++end;
    if (end == FPos + 1 || end >= FText.size() || FText[end] != '!')
      return false;
    FPos = end + 1;
    // Once "Name:Name!" is seen a reference must follow, so no fallback is tried.
    if (!Reference(true, {}, {}))
      throw EwbFormulaSyntax{};
    return true;
  }

  // Table[Column], Table[[#This Row],[Amount]]: brackets nest.
  void TableReference() {
    // Depth rises at each "[" and falls at each "]". Table[[#This Row],[Amount]] ends when depth
    // returns to zero, and an unbalanced text throws.
    int depth = 0;
    do {
      if (FPos >= FText.size())
        throw EwbFormulaSyntax{};
      if (FText[FPos] == '[')
        ++depth;
      else if (FText[FPos] == ']')
        --depth;
      ++FPos;
    } while (depth > 0);
  }

  struct TPart {
    std::int32_t Value = 0;
    bool Absolute = false;
  };

  // "$"? letters naming a column up to XFD.
  std::optional<TPart> ColumnPart(std::size_t& pos) const {
    TPart part;
    if (pos < FText.size() && FText[pos] == '$') {
      part.Absolute = true;
      ++pos;
    }
    const std::size_t start = pos;
    std::int32_t column = 0;
    // At most three letters are read. "C" gives 3 and Value 2, while "XFE" exceeds the column
    // limit and fails.
    while (pos < FText.size() && IsLetter(FText[pos]) && pos - start < 3)
      column = column * 26 + (Upper(FText[pos++]) - 'A' + 1);
    if (pos == start || column > wbFormulaMaxColumns)
      return std::nullopt;
    part.Value = column - 1;
    return part;
  }

  // "$"? a row number from 1 to 1048576.
  std::optional<TPart> RowPart(std::size_t& pos) const {
    TPart part;
    if (pos < FText.size() && FText[pos] == '$') {
      part.Absolute = true;
      ++pos;
    }
    const std::size_t start = pos;
    std::int64_t row = 0;
    // Eight digits at most bound the value before the range test. Row 0 is refused, and Value is
    // 0-based.
    while (pos < FText.size() && IsDigit(FText[pos]) && pos - start < 8)
      row = row * 10 + (FText[pos++] - '0');
    if (pos == start || row < 1 || row > wbFormulaMaxRows)
      return std::nullopt;
    part.Value = static_cast<std::int32_t>(row - 1);
    return part;
  }

  std::optional<TwbFormulaCellAddress> CellPart(std::size_t& pos) const {
    // Working on a copy leaves pos unmoved when either part fails.
    std::size_t at = pos;
    const std::optional<TPart> column = ColumnPart(at);
    if (!column)
      return std::nullopt;
    const std::optional<TPart> row = RowPart(at);
    if (!row)
      return std::nullopt;
    pos = at;
    return TwbFormulaCellAddress{row->Value, column->Value, row->Absolute, column->Absolute};
  }

  bool EndsReference(std::size_t pos) const noexcept {
    // A reference must not run into a name, a call, another "$" or a "!", so "A1B" and "A1!" are
    // not cells.
    return pos >= FText.size() ||
           (!IsNameChar(FText[pos]) && FText[pos] != '(' && FText[pos] != '$' && FText[pos] != '!');
  }

  // A cell, an area of two cells, whole columns or whole rows at the current position.
  // `sheetGiven` makes anything else a failure of the caller's choosing (nullopt).
  std::optional<TwbFormulaToken> Reference(bool sheetGiven, std::string sheet,
                                           std::string_view sheetText) {
    TwbFormulaReferenceNode node;
    node.HasSheet = sheetGiven;
    node.Sheet = std::move(sheet);
    node.SheetText = sheetText;
    std::size_t pos = FPos;
    if (const std::optional<TwbFormulaCellAddress> first = CellPart(pos)) {
      node.Kind = rkCell;
      node.First = node.Last = *first;
      // The second corner is taken only when it is a full cell that ends properly. In
      // "A1:INDEX(B:B,2)" it is not, so A1 stays a cell and the ":" becomes a tkColon.
      if (std::size_t second = pos + 1; pos < FText.size() && FText[pos] == ':')
        if (const std::optional<TwbFormulaCellAddress> last = CellPart(second);
            last && EndsReference(second)) {
          node.Kind = rkArea;
          node.Last = *last;
          pos = second;
        }
      if (!EndsReference(pos))
        return std::nullopt;
    } else if (!Band(pos, node, &TScanner::ColumnPart, rkColumns) &&
               !Band(pos, node, &TScanner::RowPart, rkRows)) {
      return std::nullopt;
    }
    // FPos moves only on success, so after a failed try the caller can read the same text another
    // way.
    FPos = pos;
    TwbFormulaToken token = Simple(tkReference);
    token.Reference = std::move(node);
    return token;
  }

  using TPartReader = std::optional<TPart> (TScanner::*)(std::size_t&) const;

  // Whole columns "A:C" or whole rows "3:5".
  bool Band(std::size_t& pos, TwbFormulaReferenceNode& node, TPartReader read,
            TwbFormulaReferenceKind kind) const {
    std::size_t at = pos;
    const std::optional<TPart> first = (this->*read)(at);
    if (!first || at >= FText.size() || FText[at] != ':')
      return false;
    ++at;
    const std::optional<TPart> last = (this->*read)(at);
    if (!last || !EndsReference(at))
      return false;
    node.Kind = kind;
    const bool rows = kind == rkRows;
    // The coordinate a band does not use is 0 and not absolute: "A:C" gives row 0 and columns 0 to
    // 2, and "3:5" gives rows 2 to 4 and column 0.
    node.First = rows ? TwbFormulaCellAddress{first->Value, 0, first->Absolute, false}
                      : TwbFormulaCellAddress{0, first->Value, false, first->Absolute};
    node.Last = rows ? TwbFormulaCellAddress{last->Value, 0, last->Absolute, false}
                     : TwbFormulaCellAddress{0, last->Value, false, last->Absolute};
    pos = at;
    return true;
  }

  std::string_view FText;
  std::size_t FPos = 0;
};

} // namespace

std::vector<TwbFormulaToken> TokenizeFormula(std::string_view text) {
  return TScanner(text).Run();
}

} // namespace wv
