#include "wbWorksheetItem.h"

#include "wbWorkbook.h"
#include "wbWorksheet.h"
#include "wbWorksheetItems.h"

namespace wv {

TwbWorksheetItem::TwbWorksheetItem(TwbWorksheetItems* owner, std::int32_t index)
    : TwbDynamicListItem(owner, index),
      FStyle(owner->View().Workbook().CellStyles().DefaultStyle()) {}

TwbWorksheetItems& TwbWorksheetItem::Items() const noexcept {
  return *static_cast<TwbWorksheetItems*>(Owner());
}

TwbWorksheet& TwbWorksheetItem::View() const noexcept {
  return Items().View();
}

void TwbWorksheetItem::SetSize(std::int32_t value) noexcept {
  FSize = value;
  FIsCustomSize = true;
}

} // namespace wv
