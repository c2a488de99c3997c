#pragma once
// A worksheet: sparse, index-ordered rows and columns. Cells live only in rows; a column
// reaches its cells through the rows. Every column index that holds a cell in any row has
// a column item.

#include "wbCell.h"
#include "wbCoreStyles.h"
#include "wbItemPool.h"
#include "wbSheet.h"

#include <functional>

namespace wv {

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

class TwbWorksheetItems : public TwbDynamicItemList {
public:
  explicit TwbWorksheetItems(TwbWorksheet& view) noexcept : FView(view) {}
  TwbWorksheet& View() const noexcept { return FView; }

protected:
  ~TwbWorksheetItems() override = default;

private:
  TwbWorksheet& FView;
};

// The cells of one row, ordered by column index.
class TwbRowCells final : public TwbDynamicItemList {
public:
  explicit TwbRowCells(TwbRow& row) noexcept : FRow(row) {}
  ~TwbRowCells() override { Clear(); }

  TwbRow& Row() const noexcept { return FRow; }
  TwbCell* GetItem(std::int32_t index) noexcept {
    return static_cast<TwbCell*>(TwbDynamicItemList::GetItem(index));
  }
  TwbCell* CreateItem(std::int32_t index) {
    return static_cast<TwbCell*>(TwbDynamicItemList::CreateItem(index));
  }

private:
  TwbDynamicListItem* NewItem(std::int32_t index) override;
  void DisposeItem(TwbDynamicListItem* item) noexcept override;
  void AfterInsert(TwbDynamicListItem* item) override;

  TwbRow& FRow;
};

class TwbRow final : public TwbWorksheetItem {
public:
  TwbRow(TwbWorksheetItems* owner, std::int32_t index) : TwbWorksheetItem(owner, index) {}

  TwbCell* CreateCell(std::int32_t columnIndex);
  // The cell at exactly that column, or null. Never creates.
  TwbCell* GetCell(std::int32_t columnIndex) const noexcept;
  // Index of the last cell + 1; 0 without cells.
  std::int32_t CellCount() const noexcept { return FCells.Count(); }
  TwbCell* FirstCell() const noexcept;
  TwbCell* LastCell() const noexcept;
  void EnumCells(const std::function<void(TwbCell&)>& procedure) const;
  TwbRowCells& Cells() const noexcept { return FCells; }

private:
  // Part of the row rather than a heap block of its own: nearly every row has cells. Mutable
  // because lookups move the list's cursor.
  mutable TwbRowCells FCells{*this};
};

class TwbColumn final : public TwbWorksheetItem {
public:
  TwbColumn(TwbWorksheetItems* owner, std::int32_t index) : TwbWorksheetItem(owner, index) {}

  // The cell of this column in that row, or null. Never creates.
  TwbCell* GetCell(std::int32_t rowIndex) const noexcept;
  TwbCell* CreateCell(std::int32_t rowIndex);
  // The bottom row index of the sheet's used range + 1: a sheet-wide value.
  std::int32_t CellCount() const noexcept;
};

// Rows or columns, typed.
template <class TItem> class TwbWorksheetItemList final : public TwbWorksheetItems {
public:
  using TwbWorksheetItems::TwbWorksheetItems;
  ~TwbWorksheetItemList() override { Clear(); }

  TItem* GetItem(std::int32_t index) noexcept {
    return static_cast<TItem*>(TwbDynamicItemList::GetItem(index));
  }
  TItem* CreateItem(std::int32_t index) {
    return static_cast<TItem*>(TwbDynamicItemList::CreateItem(index));
  }
  TItem* First() const noexcept { return static_cast<TItem*>(TwbDynamicItemList::First()); }
  TItem* Last() const noexcept { return static_cast<TItem*>(TwbDynamicItemList::Last()); }

private:
  TwbDynamicListItem* NewItem(std::int32_t index) override { return FPool.New(this, index); }
  void DisposeItem(TwbDynamicListItem* item) noexcept override {
    FPool.Delete(static_cast<TItem*>(item));
  }

  // Outlives the items: the destructor clears the list before the members go.
  TwbItemPool<TItem> FPool;
};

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
