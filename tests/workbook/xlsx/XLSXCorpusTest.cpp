// The public corpus: every workbook loads, or fails with the message its kind of damage
// calls for, and its cell texts match those an independent reader wrote down, under a
// decimal comma, dd.mm.yyyy and hh:nn:ss. Where this reader's rules decide otherwise, the
// difference is listed below with its rule.

#include "CorpusFiles.h"
#include "CorpusJson.h"
#include "FilePath.h"
#include "FormatSettingsScope.h"
#include "XLSXPackage.h"
#include "wbCellNames.h"
#include "wbEncryptedPackage.h"
#include "wbLoadWorkbook.h"
#include "wvarnoletXlsxCells.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace wv::test {
namespace {

namespace fs = std::filesystem;

// Files that do not load, and why.
const std::map<std::string, std::string> FailingFiles = {
    // Not a package of a workbook.
    {"edr-EmptyZipFile.xlsx", NoWorkbookInTheArchive},
    {"fastexcel-empty.xlsx", NoWorkbookInTheArchive},
    {"exceljs-missing-bits.xlsx", NoWorkbookInTheArchive},
    // Cut inside the header of its second entry.
    {"poi-clusterfuzz-truncated-5636439151607808.xlsx",
     "Fisierul este deteriorat: partea de dupa [Content_Types].xml (fisierul se termina inainte "
     "de sfarsitul arhivei)"},
    // The workbook is found through the package relationships only, which here are not XML.
    {"poi-xlsx-corrupted.xlsx", NoWorkbookInTheArchive},
    {"fastexcel-no-workbook-xml.xlsx",
     "File \"xl/custom1-workbook.xml\" cannot be found in the package"},
    // Encrypted with a password of its own, which the load is not given.
    {"excelize-encryptAES.xlsx", PasswordRequiredMessage},
    // Cell references made of digits only name no column.
    {"edr-Fillreport.xlsx", "The \"0\" column index is invalid"},
    // Rows that say customFormat without s name style 0, and a workbook without cell
    // formats has none.
    {"calamine-nonstandard-xml-ns-prefix.xlsx", "The \"0\" style index is invalid"},
    // The cell formats stand inside mc:AlternateContent, which is not read: the cells name
    // formats that do not exist.
    {"poi-style-alternate-content.xlsx", "The \"25\" style index is invalid"},
};

struct TDifference {
  const char* File;
  const char* Sheet;
  const char* Cell;
  const char* Text; // our text; the independent reader's differs
};

// Cells whose text differs from the independent reader's by this reader's own rules.
const TDifference Differences[] = {
    // An elapsed-time format ([hh]:mm:ss) reads the whole hours of a duration of ten days
    // and more; the independent reader writes its time of day.
    {"calamine-date.xlsx", "Sheet1", "A3", "255:10:10"},
    {"calamine-date_1904.xlsx", "Sheet1", "A3", "255:10:10"},
    // A text of blanks alone, outside xml:space="preserve", is insignificant whitespace that
    // the XML layer does not report: the shared string is empty.
    {"calamine-whitespace_trim.xlsx", "SharedStrings", "C1", ""},
};

const TDifference* FindDifference(const std::string& file, const std::string& sheet,
                                  const std::string& cell) {
  for (const TDifference& d : Differences)
    if (file == d.File && sheet == d.Sheet && cell == d.Cell)
      return &d;
  return nullptr;
}

class Corpus : public testing::TestWithParam<std::string> {};

TEST_P(Corpus, LoadsWithTheExpectedTexts) {
  const TFormatSettingsScope scope(CommaSettings());
  const std::string name = GetParam();
  const fs::path file = fs::path(WV_CORPUS_DIR) / name;
  TwbWorkbook book;
  std::string error;
  try {
    LoadWorkbook(book, Utf8FromPath(file));
  } catch (const std::exception& e) {
    error = e.what();
  }
  // A build without decryption refuses every encrypted workbook, with its own message.
  if (!DecryptionAvailable) {
    TwbMemoryStream bytes(ReadFile(file));
    if (IsEncryptedPackage(bytes)) {
      EXPECT_EQ(error, DecryptionUnavailableMessage);
      return;
    }
  }
  const auto failing = FailingFiles.find(name);
  if (failing != FailingFiles.end()) {
    EXPECT_EQ(error, failing->second);
    return;
  }
  ASSERT_EQ(error, "");
  const fs::path expectedFile = fs::path(file).replace_extension(".expected.json");
  if (!fs::exists(expectedFile))
    return;
  const TJson expected = ParseJson(ReadFile(expectedFile));
  for (int i = 0; i < book.SheetCount(); ++i) {
    auto* sheet = dynamic_cast<TwbWorksheet*>(book.Sheets(i));
    const std::string caption = sheet->Caption();
    const TJson* cells = expected.Find(caption);
    ASSERT_NE(cells, nullptr) << caption;
    std::map<std::string, std::string> ours;
    for (auto* row = sheet->Rows().First(); row; row = static_cast<TwbRow*>(row->Next()))
      for (TwbCell* cell = row->FirstCell(); cell; cell = static_cast<TwbCell*>(cell->Next()))
        ours[CellName(row->Index(), cell->ColumnIndex())] = cell->AsString();
    int reported = 0;
    auto check = [&](const std::string& reference, const std::string& want) {
      const auto found = ours.find(reference);
      std::string got = found == ours.end() ? "" : found->second;
      if (const TDifference* difference = FindDifference(name, caption, reference)) {
        EXPECT_EQ(got, difference->Text) << caption << "!" << reference;
        return;
      }
      if (got != want && reported++ < 20)
        ADD_FAILURE() << caption << "!" << reference << ": ours \"" << got << "\", expected \""
                      << want << "\"";
    };
    std::map<std::string, std::string> theirs;
    for (std::size_t i = 0; i < cells->Keys.size(); ++i)
      theirs.emplace(cells->Keys[i], cells->Items[i].Text);
    for (const auto& [reference, text] : theirs)
      check(reference, text);
    for (const auto& [reference, text] : ours)
      if (!theirs.contains(reference))
        check(reference, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Public, Corpus, testing::ValuesIn(CorpusFiles()), CorpusTestName);

} // namespace
} // namespace wv::test
