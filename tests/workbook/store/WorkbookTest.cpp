/*
 * Tests sheet handling in TwbWorkbook: captions that are given, generated or cut, name lookup that
 * ignores case, the choice of active sheet, refusal to treat other sheet kinds as tables, and
 * ClearAll. It also tests the column-letter and cell-name helpers. TChartSheet is a minimal sheet
 * that is not a worksheet, and the NewChart factory hands it to AddSheet.
 */
#include "wbCellNames.h"
#include "wbWorkbook.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

// A sheet that is not a worksheet.
class TChartSheet final : public TwbSheet {
  using TwbSheet::TwbSheet;
};

// A factory with the signature AddSheet accepts, returning a sheet that is not a TwbWorksheet.
std::unique_ptr<TwbSheet> NewChart(TwbWorkbook& book) {
  return std::make_unique<TChartSheet>(book);
}

TEST(Workbook, AddSheetNamesReusesAndCutsCaptions) {
  TwbWorkbook book;
  EXPECT_EQ(book.AddSheet("sheet1")->Caption(), "sheet1");
  // With no name or an empty name, the caption is generated: the second and third sheets get
  // Sheet2 and Sheet3.
  EXPECT_EQ(book.AddSheet()->Caption(), "Sheet2");
  EXPECT_EQ(book.AddSheet("")->Caption(), "Sheet3");
  TwbSheet* data = book.AddSheet("Date și ore");
  // An existing name in another case returns the existing sheet. Letters with diacritics match
  // across case (ș and Ș) but not the plain letter: "si" does not find "și".
  EXPECT_EQ(book.AddSheet("DATE ȘI ORE"), data);
  EXPECT_EQ(book.GetSheetByName("date și ore"), data);
  EXPECT_EQ(book.GetSheetByName("Date si ore"), nullptr);
  EXPECT_EQ(book.SheetCount(), 4);
  EXPECT_EQ(data->Index(), 3);

  const std::string long40(40, 'x');
  // Captions are cut to 31 characters. Later duplicates are cut to 30 and end in 1, then 2.
  EXPECT_EQ(book.AddSheet(long40)->Caption(), std::string(31, 'x'));
  EXPECT_EQ(book.AddSheet(long40)->Caption(), std::string(30, 'x') + "1");
  EXPECT_EQ(book.AddSheet(long40)->Caption(), std::string(30, 'x') + "2");
  std::string accented;
  for (int i = 0; i < 35; ++i)
    accented += "ș";
  // Each ș takes two bytes in UTF-8, so 31 characters make 62 bytes. The cut counts characters,
  // not bytes.
  EXPECT_EQ(book.AddSheet(accented)->Caption().size(), 31u * 2);
  // Indexes outside 0..SheetCount-1 give null.
  EXPECT_EQ(book.Sheets(book.SheetCount()), nullptr);
  EXPECT_EQ(book.Sheets(-1), nullptr);
}

TEST(Workbook, TheFirstSheetBecomesActiveAndFindingOneChangesNothing) {
  TwbWorkbook book;
  EXPECT_EQ(book.ActiveSheetIndex(), -1);
  EXPECT_EQ(book.ActiveSheet(), nullptr);
  EXPECT_EQ(book.ActiveSheetAsTable(), nullptr);
  TwbSheet* first = book.AddSheet("Incasari");
  book.AddSheet("Retur");
  EXPECT_EQ(book.ActiveSheet(), first);
  EXPECT_TRUE(first->Active());
  // Sheet 1 is made active directly. Adding "INCASARI" then finds the existing sheet and leaves
  // sheet 1 active.
  book.Sheets(1)->SetActive(true);
  book.AddSheet("INCASARI");
  EXPECT_EQ(book.ActiveSheetIndex(), 1);
  EXPECT_EQ(book.ActiveSheetAsTable(), book.Sheets(1));
}

TEST(Workbook, ActiveSheetSelectionSkipsHiddenSheets) {
  struct TCase {
    bool Visible[3];
    int Requested;
    int Active;
  };
  // A hidden request falls back to the visible sheet before it (1 becomes 0), or else to the one
  // after it (0 becomes 1). Index 5 goes to the last visible sheet, -3 goes to 0, and with no
  // visible sheet the index is -1.
  const TCase cases[] = {
      {{false, true, true}, 0, 1}, {{false, true, true}, 5, 2},    {{false, true, true}, 1, 1},
      {{true, false, true}, 1, 0}, {{false, false, false}, 1, -1}, {{true, true, true}, -3, 0},
  };
  for (const TCase& c : cases) {
    TwbWorkbook book;
    for (bool visible : c.Visible)
      book.AddSheet()->SetVisible(visible);
    book.SetActiveSheetIndex(c.Requested);
    EXPECT_EQ(book.ActiveSheetIndex(), c.Active) << c.Requested;
  }
}

TEST(Workbook, ActiveSheetAsTableRefusesOtherKinds) {
  TwbWorkbook book;
  // The chart becomes the active sheet as the first sheet, so the next call must throw rather than
  // return null.
  book.AddSheet("Chart", NewChart);
  try {
    book.ActiveSheetAsTable();
    ADD_FAILURE();
  } catch (const EInvalidCast& e) {
    EXPECT_STREQ(e.what(), "Invalid class typecast");
  }
}

TEST(Workbook, ClearAllRemovesSheetsAndWhatOnlyTheyUsed) {
  TwbWorkbook book;
  auto& sheet = dynamic_cast<TwbWorksheet&>(*book.AddSheet());
  TwbCell& cell = *sheet.Rows().CreateItem(0)->CreateCell(0);
  cell.SetAsString("kept until the cell goes");
  // Replacing the text with a currency value empties the string table and leaves one cell style in
  // use.
  cell.SetAsCurrency({10000});
  const std::size_t styles = book.CellStyles().Count();
  EXPECT_EQ(styles, 1u);
  EXPECT_EQ(book.StringTable().Count(), 0u);
  cell.SetAsString("text");
  // ClearAll removes the sheets together with the strings and styles they used. Names start again
  // at Sheet1, and the new sheet becomes active.
  book.ClearAll();
  EXPECT_EQ(book.SheetCount(), 0);
  EXPECT_EQ(book.ActiveSheetIndex(), -1);
  EXPECT_EQ(book.ActiveSheetAsTable(), nullptr);
  EXPECT_EQ(book.StringTable().Count(), 0u);
  EXPECT_EQ(book.CellStyles().Count(), 0u);
  EXPECT_EQ(book.AddSheet()->Caption(), "Sheet1");
  EXPECT_EQ(book.ActiveSheetIndex(), 0);
}

TEST(CellNames, ColumnLettersAndCellNames) {
  const std::pair<int, const char*> cases[] = {{0, "A"},    {25, "Z"},    {26, "AA"},
                                               {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  // Columns count from 0: 25 is Z, 26 is AA, 701 is ZZ and 16383 is XFD.
  for (const auto& [column, letters] : cases)
    EXPECT_EQ(ColumnName(column), letters) << column;
  EXPECT_EQ(ColumnName(-1), "");
  // The row comes first and counts from 0: row 50 and column 11 make L51.
  EXPECT_EQ(CellName(50, 11), "L51");
}

} // namespace
} // namespace wv
