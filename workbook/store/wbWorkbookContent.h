#pragma once

#include "wbCellStyleHandle.h"
#include "wbLoadWarning.h"
#include "wbSheet.h"
#include "wbWorkbookOptions.h"

#include <memory>
#include <vector>

namespace wv {

// The whole document taken out of a workbook: its sheets with their cells, the active
// sheet, the view options and the default cell style. Its styles and strings stay interned
// in the workbook's tables, so it can go back only into the workbook it came from.
struct TwbWorkbookContent {
  std::vector<std::unique_ptr<TwbSheet>> Sheets;
  int ActiveSheetIndex = -1;
  TwbWorkbookOptions OptionsView;
  TwbCellStyleRef DefaultStyle;
  std::vector<TwbLoadWarning> LoadWarnings;
};

} // namespace wv
