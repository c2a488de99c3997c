/*
 * Tests the sparse, index-ordered lists that hold a worksheet's rows and a row's cells. Each test
 * builds its own workbook and reaches a sheet through NewSheet. The tests check that Count follows
 * the highest index rather than the number of items, and that lookups never create items. They
 * also check that order survives random creation mixed with lookups, and that a column reaches its
 * cells through the rows. The last test checks that cells stay small and that cells created one
 * after another sit next to each other.
 */
#include "wbWorkbook.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace wv {
namespace {

// A dynamic_cast to a reference throws std::bad_cast if AddSheet without a factory returned
// something other than a worksheet.
TwbWorksheet& NewSheet(TwbWorkbook& book) {
  return dynamic_cast<TwbWorksheet&>(*book.AddSheet());
}

TEST(DynamicItemList, CountIsOneMoreThanTheHighestIndex) {
  TwbWorkbook book;
  TwbRows& rows = NewSheet(book).Rows();
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(rows.FirstIndex(), 0);
  // On an empty list LastIndex is -1 and FirstIndex is 0, so Count, which is one more than the
  // highest index, is 0.
  EXPECT_EQ(rows.LastIndex(), -1);
  EXPECT_EQ(rows.GetItem(0), nullptr);
  // Creating only index 5 gives Count 6, while indexes 0 to 4 stay absent.
  rows.CreateItem(5);
  EXPECT_EQ(rows.Count(), 6);
  rows.CreateItem(0);
  EXPECT_EQ(rows.FirstIndex(), 0);
  EXPECT_EQ(rows.Count(), 6);
  // -1 and Count lie just outside the range, and 1, 3 and 4 are gaps; every one of them must give
  // null.
  for (int index : {-1, 1, 3, 4, 6, rows.Count()})
    EXPECT_EQ(rows.GetItem(index), nullptr) << index;
  EXPECT_EQ(rows.GetItem(5)->Index(), 5);
  // Creating an index that already exists returns the existing item, not a second one.
  EXPECT_EQ(rows.CreateItem(5), rows.GetItem(5));
  // The nearest item at or after an index, or nothing outside the range.
  EXPECT_EQ(rows.FindItem(3)->Index(), 5);
  // 6 is past the last item, so there is no item at or after it.
  EXPECT_EQ(rows.FindItem(6), nullptr);
  EXPECT_EQ(rows.FindItem(-1), nullptr);
  // After Clear, First and CurrentItem are null as well, so no cursor points at a freed item.
  rows.Clear();
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(rows.First(), nullptr);
  EXPECT_EQ(rows.CurrentItem(), nullptr);
}

TEST(DynamicItemList, StaysOrderedWhateverTheOrderOfCreationAndLookup) {
  TwbWorkbook book;
  TwbRow& row = *NewSheet(book).Rows().CreateItem(0);
  // A fixed seed makes the 400 draws repeatable. The draws can repeat, so the set keeps only the
  // distinct columns.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> column(0, 999);
  std::set<int> present;
  for (int i = 0; i < 400; ++i) {
    const int index = column(random);
    present.insert(index);
    // For a repeated column, CreateCell must hand back the cell already there, with the same
    // index.
    EXPECT_EQ(row.CreateCell(index)->ColumnIndex(), index);
    // Lookups in between move the cursor about.
    row.GetCell(column(random));
  }
  std::vector<int> walked;
  // A forward walk and a backward walk through Prev must both give the distinct columns in
  // ascending order.
  row.EnumCells([&](TwbCell& cell) { walked.push_back(cell.ColumnIndex()); });
  EXPECT_EQ(walked, std::vector<int>(present.begin(), present.end()));
  std::vector<int> backwards;
  for (TwbDynamicListItem* item = row.LastCell(); item; item = item->Prev())
    backwards.push_back(item->Index());
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(backwards, walked);
  // The probe runs from -2 to 1001, one step past each end of the 0..999 range.
  for (int index = -2; index <= 1001; ++index) {
    const TwbCell* cell = row.GetCell(index);
    ASSERT_EQ(cell != nullptr, present.count(index) == 1) << index;
    if (cell) {
      EXPECT_EQ(cell->ColumnIndex(), index);
    }
  }
  // CellCount is the highest column created plus one, not the number of cells.
  EXPECT_EQ(row.CellCount(), *present.rbegin() + 1);
  EXPECT_EQ(row.FirstCell()->ColumnIndex(), *present.begin());
}

// Cells exist at (row 0, column 2) and (row 5, column 4). That gives 6 rows and 5 columns, and
// only columns 2 and 4 exist.
TEST(Worksheet, ColumnsExistWhereCellsAreAndReachThemThroughRows) {
  TwbWorkbook book;
  TwbWorksheet& sheet = NewSheet(book);
  sheet.Rows().CreateItem(0)->CreateCell(2)->SetAsString("header");
  sheet.Rows().CreateItem(5)->CreateCell(4); // a cell without a value
  EXPECT_EQ(sheet.Rows().Count(), 6);
  EXPECT_EQ(sheet.Columns().Count(), 5);
  EXPECT_EQ(sheet.Columns().GetItem(0), nullptr);
  EXPECT_EQ(sheet.Columns().GetItem(3), nullptr);
  const TwbColumn& column = *sheet.Columns().GetItem(4);
  EXPECT_EQ(column.GetCell(3), nullptr);
  EXPECT_EQ(column.GetCell(0), nullptr);
  const TwbCell* blank = column.GetCell(5);
  ASSERT_NE(blank, nullptr);
  EXPECT_TRUE(IsEmpty(blank));
  EXPECT_EQ(blank->RowIndex(), 5);
  // Column 4 holds a single cell, at row 5, yet its CellCount is 6 (highest row plus one).
  EXPECT_EQ(column.CellCount(), 6);
  EXPECT_EQ(sheet.Rows().GetItem(3), nullptr); // lookups never create
  // Row 0 has one cell, at column 2, so its CellCount is 3.
  EXPECT_EQ(sheet.Rows().GetItem(0)->CellCount(), 3);

  // Creating a cell through column 2 at row 8 also creates row 8, so the row Count grows to 9.
  TwbCell* created = sheet.Columns().GetItem(2)->CreateCell(8);
  EXPECT_EQ(created->RowIndex(), 8);
  EXPECT_EQ(created->ColumnIndex(), 2);
  EXPECT_EQ(sheet.Rows().Count(), 9);
}

TEST(Worksheet, CellsAreSmallAndPlacedInBlocks) {
  // Links, data type, inline value and style handle; no heap block of its own.
  EXPECT_LE(sizeof(TwbCell), 64u);
  TwbWorkbook book;
  TwbRow& row = *NewSheet(book).Rows().CreateItem(0);
  const TwbCell* first = row.CreateCell(0);
  const TwbCell* second = row.CreateCell(1);
  // The two cells lie exactly sizeof(TwbCell) apart, so the second one follows the first in the
  // same block.
  EXPECT_EQ(reinterpret_cast<const char*>(second) - reinterpret_cast<const char*>(first),
            static_cast<std::ptrdiff_t>(sizeof(TwbCell)));
}

} // namespace
} // namespace wv
