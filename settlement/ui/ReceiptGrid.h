#pragma once
// The log's lines as the receipt generation sees them, and the grid it walks: the lines in
// the log's own order, and the rows in the order and under the filter the grid shows.

#include "DateTime.h"

#include <optional>
#include <string>

namespace wv {

class TLogRows;

// A log line as the generation sees it.
struct TReceiptLine {
  std::string TransactionDate; // the server's own text of the date and time
  std::string TransactionNo;
  std::string TransactionType;
  std::optional<TDateTime> DataCh;
  std::optional<std::string> NrCh; // none: the line has no receipt yet
};

// The line at a row of one read of the log.
TReceiptLine ReceiptLineAt(const TLogRows& rows, int row);

class TReceiptGrid {
public:
  // The lines of the last read.
  virtual int RecordCount() const = 0;
  // The line at a row of the log in its own order, 0 to RecordCount() - 1.
  virtual TReceiptLine Line(int record) const = 0;
  // The focused line, or none.
  virtual std::optional<TReceiptLine> FocusedLine() const = 0;
  // The rows that pass the grid's filter.
  virtual int VisibleCount() const = 0;
  // Focuses the row at that position in the order and under the filter the grid shows.
  virtual void FocusVisibleRow(int row) = 0;

protected:
  ~TReceiptGrid() = default;
};

} // namespace wv
