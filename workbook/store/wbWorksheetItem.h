#pragma once

#include "wbCellStyle.h"
#include "wbDynamicItemList.h"

#include <cstdint>

namespace wv {

class TwbWorksheet;
class TwbWorksheetItems;

// A row or column.
class TwbWorksheetItem : public TwbDynamicListItem {
public:
  TwbWorksheetItems& Items() const noexcept;
  TwbWorksheet& View() const noexcept;
  TwbCellStyle& Style() noexcept { return FStyle; }
  bool Visible() const noexcept { return FVisible; }
  void SetVisible(bool value) noexcept { FVisible = value; }
  // Size in pixels; a size set here is a custom one.
  std::int32_t Size() const noexcept { return FSize; }
  void SetSize(std::int32_t value) noexcept;
  bool IsCustomSize() const noexcept { return FIsCustomSize; }

protected:
  TwbWorksheetItem(TwbWorksheetItems* owner, std::int32_t index);
  ~TwbWorksheetItem() = default;

private:
  TwbCellStyle FStyle;
  bool FVisible = true;
  bool FIsCustomSize = false;
  std::int32_t FSize = 0;
};

} // namespace wv
