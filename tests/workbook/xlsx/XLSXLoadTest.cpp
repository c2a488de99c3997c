// The load frame: the caller sees the new document or the previous one, never a half-read
// one.

#include "FilePath.h"
#include "XLSXPackage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wv::test {
namespace {

// A workbook whose first sheet reads and whose second breaks on a style index.
std::string FailingMidway() {
  return TXLSXPackage({{"Good", "<sheetData><row><c><v>1</v></c></row></sheetData>"},
                       {"Bad", "<sheetData><row><c><v>2</v></c><c s=\"9\"/></row></sheetData>"}})
      .Bytes();
}

void LoadPrevious(TwbCustomSpreadSheet& book) {
  Load(book, TXLSXPackage({{"Old", "<sheetData><row><c><v>7</v></c></row></sheetData>"},
                           {"Other", "<sheetViews><sheetView tabSelected=\"1\"/></sheetViews>"
                                     "<sheetData/>"}})
                 .WorkbookExtra("<workbookPr date1904=\"1\"/>")
                 .Bytes());
}

TEST(LoadFrame, AFailedLoadLeavesThePreviousDocument) {
  for (const std::string& bytes : {FailingMidway(), std::string("not a workbook")}) {
    TwbCustomSpreadSheet book;
    LoadPrevious(book);
    EXPECT_NE(LoadError(book, bytes), "");
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.Sheets(0)->Caption(), "Old");
    EXPECT_EQ(CellText(book, 0, "A1"), "7");
    EXPECT_EQ(book.ActiveSheetIndex(), 1);
    EXPECT_EQ(book.OptionsView().DateTimeSystem, dts1904);
    EXPECT_EQ(book.State() & (sssReading | sssReadingCells), 0);
  }
  TwbCustomSpreadSheet book;
  EXPECT_EQ(LoadError(book, FailingMidway()), "The \"9\" style index is invalid");
  EXPECT_EQ(LoadError(book, "not a workbook"), "Unsupported document format");
}

TEST(LoadFrame, AFailureAfterClearAllLeavesOneEmptyActiveSheet) {
  TwbCustomSpreadSheet book;
  LoadPrevious(book);
  book.ClearAll();
  EXPECT_EQ(LoadError(book, FailingMidway()), "The \"9\" style index is invalid");
  ASSERT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(book.ActiveSheetIndex(), 0);
  EXPECT_EQ(dynamic_cast<TwbSpreadSheetTableView&>(*book.Sheets(0)).Rows().Count(), 0);
}

TEST(LoadFrame, AWorkbookWithoutSheetsGetsSheet1) {
  TwbCustomSpreadSheet book;
  LoadPrevious(book);
  Load(book, TXLSXPackage(std::vector<TSheetPart>()).Bytes());
  ASSERT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(book.Sheets(0)->Caption(), "Sheet1");
  EXPECT_TRUE(book.Sheets(0)->Active());
  EXPECT_EQ(book.OptionsView().DateTimeSystem, dts1900);
}

TEST(LoadFrame, FilesChooseTheirFormatByExtensionThenContent) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string name =
      "wv-load-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
  const struct {
    const char* File;
    std::string Bytes;
    const char* Error;
  } cases[] = {{".xlsx", TXLSXPackage().Bytes(), ""},
               {".bin", TXLSXPackage().Bytes(), ""},
               {".XLSX", "plain text", "Unsupported document format"},
               // Letters outside any one ANSI code page of Windows.
               {" Încasări Şubat țer ğ.xlsx", TXLSXPackage().Bytes(), ""}};
  for (const auto& c : cases) {
    const std::filesystem::path file = folder / PathFromUtf8(name + c.File);
    std::ofstream(file, std::ios::binary) << c.Bytes;
    TwbCustomSpreadSheet book;
    std::string error;
    try {
      LoadFromFile(book, Utf8FromPath(file));
    } catch (const std::exception& e) {
      error = e.what();
    }
    std::filesystem::remove(file);
    EXPECT_EQ(error, c.Error) << c.File;
  }
  // What is not a plain file fails before anything changes; a folder would otherwise open
  // and claim an endless size.
  for (const std::string& path :
       {Utf8FromPath(folder / (name + "-missing.xlsx")), Utf8FromPath(folder)}) {
    TwbCustomSpreadSheet book;
    LoadPrevious(book);
    std::string error;
    try {
      LoadFromFile(book, path);
    } catch (const Exception& e) {
      error = e.what();
    }
    EXPECT_EQ(error, "Cannot open file \"" + path + "\"");
    EXPECT_EQ(book.SheetCount(), 2);
  }
}

} // namespace
} // namespace wv::test
