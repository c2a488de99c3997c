// LoadWorkbook: the caller sees the new document or the previous one, never a half-read
// one.

#include "FilePath.h"
#include "XLSXPackage.h"

#include <algorithm>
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

constexpr const char* TextFileMessage =
    "Unsupported document format: fisierul este un text (de exemplu CSV), nu un registru Excel. "
    "Deschideti-l in Excel si salvati-l ca registru .xlsx.";

void LoadPrevious(TwbWorkbook& book) {
  Load(book, TXLSXPackage({{"Old", "<sheetData><row><c><v>7</v></c></row></sheetData>"},
                           {"Other", "<sheetViews><sheetView tabSelected=\"1\"/></sheetViews>"
                                     "<sheetData/>"}})
                 .WorkbookExtra("<workbookPr date1904=\"1\"/>")
                 .Bytes());
}

TEST(LoadFrame, AFailedLoadLeavesThePreviousDocument) {
  for (const auto& [bytes, message] :
       {std::pair{FailingMidway(), "The \"9\" style index is invalid"},
        std::pair{std::string("not a workbook"), TextFileMessage}}) {
    TwbWorkbook book;
    LoadPrevious(book);
    EXPECT_EQ(LoadError(book, bytes), message);
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.Sheets(0)->Caption(), "Old");
    EXPECT_EQ(CellText(book, 0, "A1"), "7");
    EXPECT_EQ(book.ActiveSheetIndex(), 1);
    EXPECT_EQ(book.OptionsView().DateTimeSystem, dts1904);
    EXPECT_EQ(book.State() & (sssReading | sssReadingCells), 0);
  }
}

TEST(LoadFrame, AFailureAfterClearAllLeavesOneEmptyActiveSheet) {
  TwbWorkbook book;
  LoadPrevious(book);
  book.ClearAll();
  EXPECT_EQ(LoadError(book, FailingMidway()), "The \"9\" style index is invalid");
  ASSERT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(book.ActiveSheetIndex(), 0);
  EXPECT_EQ(dynamic_cast<TwbWorksheet&>(*book.Sheets(0)).Rows().Count(), 0);
}

TEST(LoadFrame, AWorkbookWithoutSheetsGetsSheet1) {
  TwbWorkbook book;
  LoadPrevious(book);
  Load(book, TXLSXPackage(std::vector<TSheetPart>()).Bytes());
  ASSERT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(book.Sheets(0)->Caption(), "Sheet1");
  EXPECT_TRUE(book.Sheets(0)->Active());
  EXPECT_EQ(book.OptionsView().DateTimeSystem, dts1900);
}

// A file that no format reads says what it looks like, from its first bytes, and what to do.
TEST(LoadFrame, AFileThatIsNoWorkbookSaysWhatItIsAndWhatToDo) {
  const std::string lead = "Unsupported document format: fisierul ";
  const std::string webPage =
      lead + "este o pagina web, nu un registru Excel: de obicei sesiunea din site a expirat in "
             "timpul descarcarii. Autentificati-va din nou si descarcati din nou fisierul.";
  const std::string binary = lead + "nu este un registru Excel (.xlsx). Verificati ca ati ales "
                                    "fisierul potrivit sau descarcati-l din nou.";
  // A letter of two bytes across the end of the part of a text that is looked at.
  const std::string longText = std::string(4095, 'a') + "\xC5\x9F" + "b";
  // A workbook whose package relationships no reader unpacks: no format reads it, and the
  // archive reader says why.
  TestZipWriter unknownMethod;
  for (const auto& [name, xml] : TXLSXPackage().Parts())
    unknownMethod.Add({name, xml, static_cast<std::uint16_t>(name == "_rels/.rels" ? 14 : 8)});
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Message;
  } cases[] = {
      {"empty", "", lead + "este gol (0 octeti). Descarcati-l din nou."},
      {"web page", "\xEF\xBB\xBF\r\n  <!DOCTYPE html><html><head><title>Autentificare", webPage},
      {"web page without doctype", "<HTML><body>Sesiune expirata</body></HTML>", webPage},
      {"CSV", "Transaction No;Seller Name\n7001;\xC5\x9E\xC4\x9F SRL\n", TextFileMessage},
      {"text cut inside a letter", longText, TextFileMessage},
      {"UTF-16 text", std::string("\xFF\xFET\0r\0", 6), TextFileMessage},
      {"old binary workbook",
       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
       lead + "este un registru Excel vechi (.xls) sau alt document Office in format binar, "
              "redenumit .xlsx. Deschideti-l in Excel si salvati-l ca registru .xlsx."},
      {"ZIP without a workbook", MakeZip({{"word/document.xml", "<document/>"}}),
       lead + "este o arhiva ZIP in care nu se gaseste un registru Excel. Deschideti-l in "
              "programul care l-a facut si salvati-l ca registru .xlsx, sau descarcati-l din nou."},
      {"package relationships packed by an unknown method", unknownMethod.Archive(),
       "Fisierul nu poate fi citit: _rels/.rels (metoda de compresie 14 nu este cunoscuta)"},
      {"control characters", "a;b\x01\x02", binary},
      {"invalid UTF-8", "a;b\xC5;c", binary},
  };
  for (const auto& c : cases) {
    TwbWorkbook book;
    EXPECT_EQ(LoadError(book, c.Bytes), c.Message) << c.Name;
  }
}

TEST(LoadFrame, FilesChooseTheirFormatByExtensionThenContent) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string name =
      "wv-load-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
  const struct {
    const char* File;
    std::string Bytes;
    const char* Error;
  } cases[] = {{".xlsx", TXLSXPackage().Bytes(), Loaded},
               {".bin", TXLSXPackage().Bytes(), Loaded},
               {".XLSX", "plain text", TextFileMessage},
               // Letters outside any one ANSI code page of Windows.
               {" Încasări Şubat țer ğ.xlsx", TXLSXPackage().Bytes(), Loaded}};
  for (const auto& c : cases) {
    const std::filesystem::path file = folder / PathFromUtf8(name + c.File);
    std::ofstream(file, std::ios::binary) << c.Bytes;
    TwbWorkbook book;
    std::string error = Loaded;
    try {
      LoadWorkbook(book, Utf8FromPath(file));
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
    TwbWorkbook book;
    LoadPrevious(book);
    std::string error;
    try {
      LoadWorkbook(book, path);
    } catch (const Exception& e) {
      error = e.what();
    }
    EXPECT_EQ(error, "Cannot open file \"" + path + "\"");
    EXPECT_EQ(book.SheetCount(), 2);
  }
}

// Loads the bytes through a file, as the import does.
void LoadFile(TwbWorkbook& book, const std::string& bytes) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("wv-load-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xlsx");
  std::ofstream(file, std::ios::binary) << bytes;
  try {
    LoadWorkbook(book, file.string());
  } catch (...) {
    std::filesystem::remove(file);
    throw;
  }
  std::filesystem::remove(file);
}

std::string Rows(int count) {
  std::string xml = "<sheetData>";
  for (int r = 1; r <= count; ++r)
    xml += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>" +
           std::to_string(r - 1) + "</v></c></row>\n";
  return xml + "</sheetData>";
}

std::string Strings(int count) {
  std::string xml;
  for (int i = 1; i <= count; ++i)
    xml += "<si><t>s" + std::to_string(i) + "</t></si>";
  return xml;
}

// A part whose XML breaks keeps what came before the break, and the load says which part
// broke and where; a sound part beside it is read whole.
TEST(LoadFrame, APartThatEndsEarlyIsReadAsFarAsItGoesAndRecorded) {
  const std::string sheet = Rows(4);
  const std::string brokenSheet = sheet.substr(0, sheet.find("<row r=\"3\"")) + "\x01" +
                                  sheet.substr(sheet.find("<row r=\"3\""));
  const std::string strings = Strings(4);
  const std::string brokenStrings = strings.substr(0, strings.find("<si><t>s3")) + "<si><t>\x02" +
                                    strings.substr(strings.find("<si><t>s3") + 7);
  const struct {
    std::string Sheet2, Strings, Styles;
    const char* Part;
    int Line, Position, SheetIndex;
    const char* A3;
  } cases[] = {
      {brokenSheet, strings, "", "xl/worksheets/sheet2.xml", 3, 1, 1, "<none>"},
      {sheet, brokenStrings, "", "xl/sharedStrings.xml", 1, 115, -1, ""},
      {sheet, strings, "<cellXfs count=\"1\"><xf/></cellXfs>\x03", "xl/styles.xml", 1, 113, -1,
       "s3"},
  };
  for (const auto& c : cases) {
    TwbWorkbook book;
    TXLSXPackage package({{"Intact", sheet}, {"Data", c.Sheet2}});
    package.SharedStrings(c.Strings);
    if (!c.Styles.empty())
      package.Styles(c.Styles);
    LoadFile(book, package.Bytes());
    ASSERT_EQ(book.LoadWarnings().size(), 1u) << c.Part;
    const TwbLoadWarning& warning = book.LoadWarnings().front();
    EXPECT_EQ(warning.PartName, c.Part);
    EXPECT_EQ(warning.LineNumber, c.Line) << c.Part;
    EXPECT_EQ(warning.LinePosition, c.Position) << c.Part;
    EXPECT_NE(warning.Message.find("Line " + std::to_string(c.Line)), std::string::npos)
        << warning.Message;
    EXPECT_EQ(warning.SheetIndex, c.SheetIndex);
    EXPECT_TRUE(warning.ContentKept);
    EXPECT_EQ(CellText(book, 1, "A2"), "s2") << c.Part;
    EXPECT_EQ(CellText(book, 1, "A3"), c.A3) << c.Part;
    EXPECT_EQ(CellText(book, 0, "A4"), c.Part == std::string("xl/sharedStrings.xml") ? "" : "s4");
  }
}

// The warnings belong to the document: a failed load keeps the previous ones, a new load or
// ClearAll drops them.
TEST(LoadFrame, LoadWarningsGoWithTheirDocument) {
  TwbWorkbook book;
  LoadFile(book, TXLSXPackage({{"Sheet1", "<sheetData><row r=\"1\"/>\x01"}}).Bytes());
  ASSERT_EQ(book.LoadWarnings().size(), 1u);
  EXPECT_EQ(LoadError(book, FailingMidway()), "The \"9\" style index is invalid");
  ASSERT_EQ(book.LoadWarnings().size(), 1u);
  EXPECT_EQ(book.LoadWarnings().front().PartName, "xl/worksheets/sheet1.xml");
  LoadFile(book, TXLSXPackage().Bytes());
  EXPECT_TRUE(book.LoadWarnings().empty());
  LoadFile(book, TXLSXPackage({{"Sheet1", "<sheetData>\x01"}}).Bytes());
  book.ClearAll();
  EXPECT_TRUE(book.LoadWarnings().empty());
}

// The load tells how far it has come through the whole package: rising by the percent, the
// shared strings and the sheet one after the other on one scale, to 100 once every part has
// been read.
// Parts are read a window of their XML (256 KiB) at a time, so a part of a few megabytes
// tells progress several times.
TEST(LoadFrame, ProgressRisesAcrossThePartsToTheWhole) {
  TXLSXPackage package({{"Sheet1", Rows(60000)}});
  package.SharedStrings(Strings(60000));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("wv-progress-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".xlsx");
  std::ofstream(file, std::ios::binary) << package.Bytes();
  TwbWorkbook book;
  std::vector<int> told;
  LoadWorkbook(book, file.string(), {[&told](int percent) { told.push_back(percent); }});
  std::filesystem::remove(file);
  ASSERT_GT(told.size(), 10u) << ::testing::PrintToString(told);
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end(), std::less_equal<>())) << told.size();
  EXPECT_GE(told.front(), 0);
  EXPECT_EQ(told.back(), 100);
  EXPECT_EQ(CellText(book, 0, "A60000"), "s60000");
}

} // namespace
} // namespace wv::test
