#pragma once
// A worksheet: sparse, index-ordered rows and columns. Cells live only in rows; a column
// reaches its cells through the rows. Every column index that holds a cell in any row has
// a column item.

#include "DefaultBoolean.h"
#include "wbCell.h"
#include "wbColumn.h"
#include "wbItemPool.h"
#include "wbRow.h"
#include "wbSheet.h"
#include "wbWorksheetItems.h"

#include <cstdint>

namespace wv {

using TwbRows = TwbWorksheetItemList<TwbRow>;
using TwbColumns = TwbWorksheetItemList<TwbColumn>;

// Options of a worksheet's view.
struct TwbWorksheetOptions {
  TwbDefaultBoolean ShowFormulas = bDefault;
};

class TwbWorksheet final : public TwbSheet {
public:
  explicit TwbWorksheet(TwbWorkbook& workbook);
  ~TwbWorksheet() override;

  TwbRows& Rows() noexcept { return FRows; }
  TwbColumns& Columns() noexcept { return FColumns; }
  TwbWorksheetOptions& Options() noexcept { return FOptions; }
  TwbItemPool<TwbCell>& CellPool() noexcept { return FCellPool; }
  // The highest row index that holds a cell, or -1.
  std::int32_t UsedRangeBottom() const noexcept;

private:
  // The pool outlives the rows whose cells it holds.
  TwbItemPool<TwbCell> FCellPool;
  TwbRows FRows;
  TwbColumns FColumns;
  TwbWorksheetOptions FOptions;
};

} // namespace wv
