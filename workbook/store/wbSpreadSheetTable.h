#pragma once
// A worksheet: sparse, index-ordered rows and columns. Cells live only in rows; a column
// reaches its cells through the rows. Every column index that holds a cell in any row has
// a column item.

#include "wbItemPool.h"
#include "wbSpreadSheetCell.h"
#include "wbSpreadSheetCoreStyles.h"
#include "wbSpreadSheetCustomView.h"

#include <functional>

namespace wv {

class TwbSpreadSheetTableItems;

// A row or column.
class TwbSpreadSheetTableItem : public TwbDynamicListItem {
public:
  TwbSpreadSheetTableItems& Items() const noexcept;
  TwbSpreadSheetTableView& View() const noexcept;
  TwbSpreadSheetCellStyle& Style() noexcept { return FStyle; }
  bool Visible() const noexcept { return FVisible; }
  void SetVisible(bool value) noexcept { FVisible = value; }
  // Size in pixels; a size set here is a custom one.
  std::int32_t Size() const noexcept { return FSize; }
  void SetSize(std::int32_t value) noexcept;
  bool DefaultSize() const noexcept { return FDefaultSize; }
  bool IsCustomSize() const noexcept { return FIsCustomSize; }

protected:
  TwbSpreadSheetTableItem(TwbSpreadSheetTableItems* owner, std::int32_t index);
  ~TwbSpreadSheetTableItem() = default;

private:
  TwbSpreadSheetCellStyle FStyle;
  bool FVisible = true;
  bool FDefaultSize = true;
  bool FIsCustomSize = false;
  std::int32_t FSize = 0;
};

class TwbSpreadSheetTableItems : public TwbDynamicItemList {
public:
  explicit TwbSpreadSheetTableItems(TwbSpreadSheetTableView& view) noexcept : FView(view) {}
  TwbSpreadSheetTableView& View() const noexcept { return FView; }

protected:
  ~TwbSpreadSheetTableItems() override = default;

private:
  TwbSpreadSheetTableView& FView;
};

// The cells of one row, ordered by column index.
class TwbSpreadSheetTableRowCells final : public TwbDynamicItemList {
public:
  explicit TwbSpreadSheetTableRowCells(TwbSpreadSheetTableRow& row) noexcept : FRow(row) {}
  ~TwbSpreadSheetTableRowCells() override { Clear(); }

  TwbSpreadSheetTableRow& Row() const noexcept { return FRow; }
  TwbSpreadSheetCell* GetItem(std::int32_t index) noexcept {
    return static_cast<TwbSpreadSheetCell*>(TwbDynamicItemList::GetItem(index));
  }
  TwbSpreadSheetCell* CreateItem(std::int32_t index) {
    return static_cast<TwbSpreadSheetCell*>(TwbDynamicItemList::CreateItem(index));
  }

private:
  TwbDynamicListItem* NewItem(std::int32_t index) override;
  void DisposeItem(TwbDynamicListItem* item) noexcept override;
  void AfterInsert(TwbDynamicListItem* item) override;

  TwbSpreadSheetTableRow& FRow;
};

class TwbSpreadSheetTableRow final : public TwbSpreadSheetTableItem {
public:
  TwbSpreadSheetTableRow(TwbSpreadSheetTableItems* owner, std::int32_t index)
      : TwbSpreadSheetTableItem(owner, index) {}

  TwbSpreadSheetCell* CreateCell(std::int32_t columnIndex);
  // The cell at exactly that column, or null. Never creates.
  TwbSpreadSheetCell* GetCell(std::int32_t columnIndex) const noexcept;
  // Index of the last cell + 1; 0 without cells.
  std::int32_t CellCount() const noexcept { return FCells.Count(); }
  TwbSpreadSheetCell* FirstCell() const noexcept;
  TwbSpreadSheetCell* LastCell() const noexcept;
  void EnumCells(const std::function<void(TwbSpreadSheetCell&)>& procedure) const;
  TwbSpreadSheetTableRowCells& Cells() const noexcept { return FCells; }

private:
  // Part of the row rather than a heap block of its own: nearly every row has cells. Mutable
  // because lookups move the list's cursor.
  mutable TwbSpreadSheetTableRowCells FCells{*this};
};

class TwbSpreadSheetTableColumn final : public TwbSpreadSheetTableItem {
public:
  TwbSpreadSheetTableColumn(TwbSpreadSheetTableItems* owner, std::int32_t index)
      : TwbSpreadSheetTableItem(owner, index) {}

  // The cell of this column in that row, or null. Never creates.
  TwbSpreadSheetCell* GetCell(std::int32_t rowIndex) const noexcept;
  TwbSpreadSheetCell* CreateCell(std::int32_t rowIndex);
  // The bottom row index of the sheet's used range + 1: a sheet-wide value.
  std::int32_t CellCount() const noexcept;
};

// Rows or columns, typed.
template <class TItem> class TwbSpreadSheetTableItemList final : public TwbSpreadSheetTableItems {
public:
  using TwbSpreadSheetTableItems::TwbSpreadSheetTableItems;
  ~TwbSpreadSheetTableItemList() override { Clear(); }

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

using TwbSpreadSheetTableRows = TwbSpreadSheetTableItemList<TwbSpreadSheetTableRow>;
using TwbSpreadSheetTableColumns = TwbSpreadSheetTableItemList<TwbSpreadSheetTableColumn>;

// Options of a worksheet's view.
struct TwbSpreadSheetTableViewOptions {
  TwbDefaultBoolean ShowFormulas = bDefault;
};

class TwbSpreadSheetTableView final : public TwbSpreadSheetCustomView {
public:
  explicit TwbSpreadSheetTableView(TwbCustomSpreadSheet& spreadSheet);
  ~TwbSpreadSheetTableView() override;

  TwbSpreadSheetTableRows& Rows() noexcept { return FRows; }
  TwbSpreadSheetTableColumns& Columns() noexcept { return FColumns; }
  TwbSpreadSheetTableViewOptions& Options() noexcept { return FOptions; }
  TwbItemPool<TwbSpreadSheetCell>& CellPool() noexcept { return FCellPool; }
  // The highest row index that holds a cell, or -1.
  std::int32_t UsedRangeBottom() const noexcept;

private:
  // The pool outlives the rows whose cells it holds.
  TwbItemPool<TwbSpreadSheetCell> FCellPool;
  TwbSpreadSheetTableRows FRows;
  TwbSpreadSheetTableColumns FColumns;
  TwbSpreadSheetTableViewOptions FOptions;
};

} // namespace wv
