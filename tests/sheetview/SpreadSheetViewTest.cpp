/*
 * Checks that TSpreadSheetView shows a workbook's visible sheets as tabs with the active sheet
 * selected. Cells map into a table that double-click does not edit, with letter column headers and
 * 1-based row headers. ClearAll empties the tabs, the model and the workbook. main creates the
 * QApplication the widgets need before running the tests.
 */
#include "SpreadSheetView.h"

#include "wbWorkbook.h"

#include <QApplication>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace wv {
namespace {

QString Text(const QTableView& table, int row, int column) {
  return table.model()->index(row, column).data().toString();
}

TEST(SpreadSheetView, ShowsVisibleSheetsWithTheActiveOneSelected) {
  TSpreadSheetView view;
  TwbWorkbook& book = view.Workbook();
  book.AddSheet("Raport");
  book.AddSheet("Ascunsa")->SetVisible(false);
  // The hidden sheet still takes sheet index 1, so active index 2 is Note, which appears as tab 1.
  auto* second = static_cast<TwbWorksheet*>(book.AddSheet("Note"));
  second->Rows().CreateItem(2)->CreateCell(27)->SetAsString("ultima");
  static_cast<TwbWorksheet*>(book.Sheets(0))->Rows().CreateItem(0)->CreateCell(0)->SetAsFloat(12.5);
  book.SetActiveSheetIndex(2);
  view.Refresh();

  ASSERT_EQ(view.Tabs()->count(), 2);
  EXPECT_EQ(view.Tabs()->tabText(0), "Raport");
  EXPECT_EQ(view.Tabs()->tabText(1), "Note");
  EXPECT_EQ(view.Tabs()->currentIndex(), 1);
  // The model is held by reference and read again after ClearAll.
  const QAbstractItemModel& model = *view.Table()->model();
  EXPECT_EQ(Text(*view.Table(), 2, 27), "ultima");
  EXPECT_EQ(Text(*view.Table(), 2, 26), "");
  // Column index 27 is headed AB, and row index 2 is headed 3.
  EXPECT_EQ(model.headerData(27, Qt::Horizontal).toString(), "AB");
  EXPECT_EQ(model.headerData(2, Qt::Vertical).toInt(), 3);
  EXPECT_GE(model.columnCount(), 28);

  // Switching to tab 0 shows Raport, whose first cell holds the number 12.5.
  view.Tabs()->setCurrentIndex(0);
  EXPECT_FALSE(Text(*view.Table(), 0, 0).isEmpty());
  EXPECT_FALSE(view.Table()->editTriggers() & QAbstractItemView::DoubleClicked);

  view.ClearAll();
  EXPECT_EQ(view.Tabs()->count(), 0);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(book.SheetCount(), 0);
}

} // namespace
} // namespace wv

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
