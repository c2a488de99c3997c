#include "wbXLSXRowScanner.h"

#include "wbXLSXText.h"
#include "wbXMLCharClasses.h"

#include <array>
#include <cstdint>

namespace wv {

namespace {

// Bounds of what one row may hold to be scanned, so that a hostile row costs no more memory
// here than the cells it makes: more cells than a row has columns, or more children than a
// value and a formula, go node by node.
constexpr std::size_t MaxScannedCells = static_cast<std::size_t>(MaxColumnIndex) + 1;
constexpr std::size_t MaxScannedChildren = 2;

// The attributes a plain row may carry: those the row's rules read, then those they ignore,
// the last one with the prefix one spreadsheet program writes on every row (taken only where
// that prefix is bound).
constexpr auto RowAttributeNames = std::to_array<std::string_view>(
    {"r", "s", "customFormat", "hidden", "ht", "spans", "customHeight", "outlineLevel", "collapsed",
     "thickTop", "thickBot", "ph", "x14ac:dyDescent"});
constexpr std::size_t RowHeightName = 4;
constexpr std::size_t RowPrefixedName = 12;
constexpr std::string_view RowPrefix = "x14ac";
constexpr std::array<std::string_view, 3> CellAttributeNames = {"r", "s", "t"};
constexpr std::array<std::string_view, 3> FormulaAttributeNames = {"t", "ref", "si"};

// Bits of `seen` for the attributes of a tag: which names it had.
constexpr std::uint32_t NameBit(std::size_t index) noexcept {
  return 1u << index;
}

} // namespace

// Reads the plain shape from the bytes held; each step takes what it expects and moves on,
// or says no, and then the whole row is given up. Every byte is read within the text.
class TwbXLSXRowScanner::TCursor {
public:
  explicit TCursor(std::string_view text) noexcept : FText(text) {}
  std::size_t Pos() const noexcept { return FPos; }
  void SkipBlanks() noexcept { FPos = SkipXmlClass(FText, FPos, xccSpace); }
  bool Take(std::string_view literal) noexcept {
    if (!FText.substr(FPos).starts_with(literal))
      return false;
    FPos += literal.size();
    return true;
  }

  // The attributes of a start tag whose name was taken, up to its ">" or "/>" (`empty` tells
  // which). Each must be one of `names` and goes to the slot at the same place (none for one
  // the rules ignore); `seen` gets its bit. A name outside them or seen twice (the reader
  // refuses the tag) is outside the shape, and so is a value the reader would not hand out
  // as it stands: one with a reference or a character it normalises or checks.
  template <std::size_t N>
  bool Attributes(bool& empty, const std::array<std::string_view, N>& names,
                  const std::array<std::string_view*, N>& slots, std::uint32_t& seen) {
    for (;;) {
      const std::size_t before = FPos;
      SkipBlanks();
      if (FPos >= FText.size())
        return false;
      const char c = FText[FPos];
      if (c == '>' || c == '/') {
        empty = c == '/';
        return Take(empty ? "/>" : ">");
      }
      if (FPos == before || !IsXmlClass(c, xccNameStart))
        return false;
      const std::size_t nameStart = FPos;
      FPos = SkipXmlClass(FText, FPos + 1, xccName);
      if (FPos + 1 < FText.size() && FText[FPos] == ':' &&
          IsXmlClass(FText[FPos + 1], xccNameStart))
        FPos = SkipXmlClass(FText, FPos + 2, xccName);
      const std::string_view name = FText.substr(nameStart, FPos - nameStart);
      if (FPos + 1 >= FText.size() || FText[FPos] != '=')
        return false;
      const char quote = FText[FPos + 1];
      if (quote != '"' && quote != '\'')
        return false;
      const std::size_t valueStart = FPos + 2;
      const std::size_t valueEnd = FindXmlClass(FText, valueStart, xccAttrStop);
      if (valueEnd >= FText.size() || FText[valueEnd] != quote)
        return false;
      FPos = valueEnd + 1;
      std::size_t index = 0;
      while (index < N && names[index] != name)
        ++index;
      if (index == N || (seen & NameBit(index)) != 0)
        return false;
      seen |= NameBit(index);
      if (slots[index] != nullptr)
        *slots[index] = FText.substr(valueStart, valueEnd - valueStart);
    }
  }

  // The text of an element up to the next "<", when the reader would hand it out unchanged
  // whatever xml:space says: no reference, line end, control, "]" or byte beyond ASCII, no
  // tab or line feed, no blank at either end.
  bool Text(std::string_view& text) noexcept {
    const std::size_t end = FindXmlClass(FText, FPos, xccTextStop);
    if (end >= FText.size() || FText[end] != '<')
      return false;
    text = FText.substr(FPos, end - FPos);
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
      return false;
    if (text.find_first_of("\t\n") != std::string_view::npos)
      return false;
    FPos = end;
    return true;
  }

private:
  std::string_view FText;
  std::size_t FPos = 0;
};

bool TwbXLSXRowScanner::Scan(TwbXmlReader& reader) {
  FRowPrefixBound = reader.PrefixBoundAhead(RowPrefix);
  bool read = false;
  for (;;) {
    const std::string_view text = reader.Lookahead();
    const std::size_t start = SkipXmlClass(text, 0, xccSpace);
    const std::size_t length = ReadRow(text.substr(start));
    if (length == 0)
      return read;
    ApplyRow();
    reader.Pass(start + length);
    read = true;
  }
}

std::size_t TwbXLSXRowScanner::ReadRow(std::string_view text) {
  TCursor at(text);
  FRow = {};
  FCells.clear();
  FChildren.clear();
  std::uint32_t seen = 0;
  bool empty = false;
  const std::array<std::string_view*, RowAttributeNames.size()> slots = {
      &FRow.Index, &FRow.Style, &FRow.CustomFormat, &FRow.Hidden, &FRow.Height};
  if (!at.Take("<row") || !at.Attributes(empty, RowAttributeNames, slots, seen))
    return 0;
  if ((seen & NameBit(RowPrefixedName)) != 0 && !FRowPrefixBound)
    return 0;
  FRow.HasHeight = (seen & NameBit(RowHeightName)) != 0;
  if (empty)
    return at.Pos();
  for (;;) {
    at.SkipBlanks();
    if (at.Take("</row>"))
      return at.Pos();
    if (FCells.size() == MaxScannedCells || !ReadCell(at))
      return 0;
  }
}

bool TwbXLSXRowScanner::ReadCell(TCursor& at) {
  TScannedCell cell;
  std::uint32_t seen = 0;
  bool empty = false;
  TwbXLSXCellAttributes& attributes = cell.Attributes;
  if (!at.Take("<c") ||
      !at.Attributes(empty, CellAttributeNames,
                     {&attributes.Reference, &attributes.Style, &attributes.Type}, seen))
    return false;
  attributes.HasReference = (seen & NameBit(0)) != 0;
  while (!empty) {
    at.SkipBlanks();
    if (at.Take("</c>"))
      break;
    if (cell.ChildCount == MaxScannedChildren || !ReadCellChild(at))
      return false;
    ++cell.ChildCount;
  }
  FCells.push_back(cell);
  return true;
}

bool TwbXLSXRowScanner::ReadCellChild(TCursor& at) {
  TScannedChild child;
  std::uint32_t seen = 0;
  bool empty = false;
  TwbXLSXFormulaAttributes& formula = child.Formula;
  if (at.Take("<v")) {
    if (!at.Attributes(empty, std::array<std::string_view, 0>{}, std::array<std::string_view*, 0>{},
                       seen))
      return false;
  } else if (at.Take("<f")) {
    child.IsFormula = true;
    if (!at.Attributes(empty, FormulaAttributeNames,
                       {&formula.Type, &formula.Reference, &formula.SharedIndex}, seen))
      return false;
  } else {
    return false;
  }
  if (!empty && !(at.Text(child.Text) && at.Take(child.IsFormula ? "</f>" : "</v>")))
    return false;
  FChildren.push_back(child);
  return true;
}

// The same calls, in the same order, as the element handlers make for these elements.
void TwbXLSXRowScanner::ApplyRow() {
  if (!FRows.Open(FRow))
    return;
  TwbXLSXWorksheetCellHandler& cell = FRows.Cells();
  std::size_t next = 0;
  for (const TScannedCell& scanned : FCells) {
    const std::size_t end = next + scanned.ChildCount;
    if (cell.Open(scanned.Attributes))
      for (std::size_t i = next; i < end; ++i) {
        const TScannedChild& child = FChildren[i];
        if (!child.IsFormula) {
          cell.ApplyValue(child.Text);
          continue;
        }
        TwbXLSXWorksheetCellFormulaHandler& formula = cell.Formula();
        formula.Open(child.Formula);
        formula.SetExpression(child.Text);
        formula.OnEnd();
      }
    next = end;
    cell.OnEnd();
  }
}

} // namespace wv
