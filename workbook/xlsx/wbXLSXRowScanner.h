#pragma once
// Rows of the common plain shape read straight from the XML reader's bytes: row elements of
// c elements with r, s and t, whose children are v and f with plain text. A row is taken
// only when every byte of it lies in that shape and in the bytes the reader holds; it is
// read whole first and then handed to the same rules the element handlers apply, so the
// sheet ends the same either way. Anything else (a reference, a comment, an inline string,
// a prefix other than the bound one of a common row attribute, an attribute outside the
// shape, blanks the reader would trim, a row cut by the end of the bytes held) leaves the
// reader at that row's start, to be read node by node with all the reader's checks and
// messages.

#include "wbXLSXWorksheetRowHandler.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace wv {

class TwbXLSXRowScanner {
public:
  explicit TwbXLSXRowScanner(TwbXLSXWorksheetRowHandler& rows) : FRows(rows) {}

  // Reads the plain rows that come next; whether it read any.
  bool Scan(TwbXmlReader& reader);

private:
  // A child of a cell: a value or a formula, with its text.
  struct TScannedChild {
    bool IsFormula = false;
    TwbXLSXFormulaAttributes Formula;
    std::string_view Text;
  };
  struct TScannedCell {
    TwbXLSXCellAttributes Attributes;
    std::size_t ChildCount = 0;
  };

  class TCursor;

  // The length of the row at the start of the text; 0 when it is not a plain one.
  std::size_t ReadRow(std::string_view text);
  bool ReadCell(TCursor& at);
  bool ReadCellChild(TCursor& at);
  void ApplyRow();

  TwbXLSXWorksheetRowHandler& FRows;
  // Whether the prefix of the one prefixed row attribute taken is bound.
  bool FRowPrefixBound = false;
  TwbXLSXRowAttributes FRow;
  std::vector<TScannedCell> FCells;
  std::vector<TScannedChild> FChildren;
};

} // namespace wv
