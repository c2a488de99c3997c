/*
 * Runs the settlement import end to end against a test company database. A file is picked through
 * a hooked dialog and loaded into a recording window; the rows are built and stored in
 * log_incasari_trendyol, and the result is reported in an information box. TRecordingWindow counts
 * workbook changes, panel showings and busy toggles. The fixture swaps the dialog hooks to capture
 * error and information texts and to answer the file dialog with Chosen, then restores them in
 * TearDown. Each test writes files into its own temporary folder and reads stored columns back,
 * ordered by transaction_no.
 */
#include "SettlementImport.h"

#include "DamagedWorkbooks.h"
#include "Dialogs.h"
#include "FormatSettings.h"
#include "LogSession.h"
#include "PgQuery.h"
#include "SettlementWorkbook.h"
#include "TestDatabase.h"
#include "TestPackageEncryptor.h"
#include "wbEncryptedPackage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wv {
namespace {

using test::Line;
using test::SettlementSheet;

// The window as the import sees it, recording what was asked of it.
class TRecordingWindow final : public TSettlementImportWindow {
public:
  TwbWorkbook& Workbook() override { return Book; }
  void WorkbookChanged() override { ++Changes; }
  // Clearing counts as a change just like WorkbookChanged, so Changes stays 0 only when the import
  // never touched the workbook.
  void ClearWorkbook() override {
    Book.ClearAll();
    ++Changes;
  }
  void ShowWorkbookPanel() override { PanelShown = true; }
  // Records each toggle in order; a finished import, failed or not, is expected to leave {true,
  // false}.
  void ShowBusy(bool busy) override { Busy.push_back(busy); }

  TwbWorkbook Book;
  int Changes = 0;
  bool PanelShown = false;
  std::vector<bool> Busy;
};

class SettlementImport : public testing::Test {
protected:
  test::TTestDatabase Company{test::TTestDatabaseKind::Company};
  TPgConnection Connection{Company.Settings()};
  TRecordingWindow Window;
  // The reads of the log after the first.
  int Rereads = 0;
  TLogSession Log{Connection, {[this](const TPgQuery&) { ++Rereads; }, [](bool) {}}};
  // The folder name joins gtest's random seed and the current test name, so each test writes into
  // a folder of its own.
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() /
      ("wv-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::vector<std::string> Errors, Informations;
  int Dialogs = 0;
  std::optional<std::string> Chosen;
  TDialogHooks Saved;

  void SetUp() override {
    TFormatSettings settings;
    // A day-first short date is the setting the import accepts; one test overrides it with a
    // month-first one.
    settings.ShortDateFormat = "dd.mm.yyyy";
    SetFormatSettings(settings);
    std::filesystem::create_directories(Folder);
    // The import needs a log that has been read. SetUp reads it once from a fixed start date, then
    // zeroes Rereads so only reads caused by an import are counted.
    Log.SetDataIncep({2025, 1, 1});
    Log.Read();
    Rereads = 0;
    // Saved keeps the previous hooks for TearDown. The third hook counts dialogs and answers with
    // Chosen, where nullopt stands for no file picked.
    Saved = SetDialogHooks(
        {[this](const std::string&, const std::string& text) { Errors.push_back(text); },
         [this](const std::string&, const std::string& text) { Informations.push_back(text); },
         [this] {
           ++Dialogs;
           return Chosen;
         }});
  }
  void TearDown() override {
    SetDialogHooks(Saved);
    std::filesystem::remove_all(Folder);
  }

  // Binary mode stores package bytes unchanged. The temporary stream is flushed and closed at the
  // end of its statement, before the path is returned.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = Folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // What Import gives when no error box was shown; no message of the program reads so.
  static constexpr const char* NoErrorBox = "(no error box)";

  // Runs the import as the window's button does; returns the error box text, or NoErrorBox.
  std::string Import(const std::optional<std::string>& path) { return ImportOver(Log, path); }
  // Only the first error box is returned. Errors is cleared on each call, but Informations keeps
  // growing across a test.
  std::string ImportOver(TLogSession& log, const std::optional<std::string>& path) {
    Chosen = path;
    Errors.clear();
    TSettlementImport import(Connection, log, Window);
    RunHandler([&] { import.Execute(); });
    return Errors.empty() ? NoErrorBox : Errors.front();
  }

  // The column text is pasted into the SQL, so callers can pass an expression such as
  // credit::text.
  std::vector<std::string> Stored(const std::string& column) {
    TPgQuery query(Connection,
                   "select " + column + " from log_incasari_trendyol order by transaction_no");
    query.Open();
    std::vector<std::string> values;
    for (int row = 0; row < query.RecordCount(); ++row)
      values.push_back(query.Field(row, 0).AsString());
    return values;
  }
};

TEST_F(SettlementImport, RefusalsBeforeAnythingIsLoaded) {
  // A log session that was never read is refused before any dialog opens, so Dialogs stays 0.
  TLogSession unread(Connection, {[](const TPgQuery&) {}, [](bool) {}});
  EXPECT_EQ(ImportOver(unread, "/x/Raport.xlsx"), "Apasati butonul \"Cauta\"");
  EXPECT_EQ(Dialogs, 0);
  // A cancelled dialog (nullopt) gives its own refusal.
  EXPECT_EQ(Import(std::nullopt), "Nu s-a ales nici un fisier...");
  // Each file holds a valid xlsx package, so only the name decides the refusal.
  for (const char* name : {"Raport.xls", "Raport.xlsm", "Raport.csv", "Raport"})
    EXPECT_EQ(Import(Write(name, test::TXLSXPackage().Bytes())),
              "Extensia fisier trebuie sa fie \"xlsx\"")
        << name;
  // None of these refusals touched the workbook or showed the panel.
  EXPECT_EQ(Window.Changes, 0);
  EXPECT_FALSE(Window.PanelShown);
}

// Under a month-first short date the log would read the workbook's dates wrongly: the import
// refuses before the dialog, naming the setting.
TEST_F(SettlementImport, RefusedUnderAMonthFirstShortDate) {
  TFormatSettings settings;
  settings.ShortDateFormat = "M/d/yyyy";
  SetFormatSettings(settings);
  const std::string error = Import(Write("R.xlsx", test::SettlementWorkbook({Line("1", "a")})));
  EXPECT_NE(error.find("setarile regionale"), std::string::npos) << error;
  EXPECT_NE(error.find("\"M/d/yyyy\""), std::string::npos) << error;
  EXPECT_EQ(Dialogs, 0);
  EXPECT_EQ(Window.Changes, 0);
  EXPECT_TRUE(Stored("transaction_no").empty());
}

TEST_F(SettlementImport, StoresEveryRowWithItsTextsAndFileName) {
  // Quotes, a backslash, non-ASCII letters and the XML entity &amp; cross both the workbook's XML
  // decoding and the JSON escaping. The stored text has &amp; read back as a plain &.
  const std::string product = "Şal \"Ana\" \\ mărimea L/XL &amp; çay";
  // The upper-case .XLSX extension is accepted and kept as written in nume_fisier.
  const std::string path =
      Write("Raport Octombrie.XLSX",
            test::TXLSXPackage({{"Sheet1", SettlementSheet({Line("700000000000000001", product),
                                                            Line("700000000000000002", "x")})}})
                .Bytes());
  EXPECT_EQ(Import(path), NoErrorBox);
  EXPECT_EQ(Informations,
            std::vector<std::string>{"Fisierul Excel a fost preluat.\n\nLinii noi: 2\n"
                                     "Linii deja in jurnal: 0\nLinii completate: 0"});
  // A successful store rereads the log exactly once.
  EXPECT_EQ(Rereads, 1);
  EXPECT_EQ(Window.Busy, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Window.PanelShown);
  EXPECT_EQ(Stored("product_name_description"),
            (std::vector<std::string>{"Şal \"Ana\" \\ mărimea L/XL & çay", "x"}));
  EXPECT_EQ(Stored("nume_fisier"),
            (std::vector<std::string>{"Raport Octombrie.XLSX", "Raport Octombrie.XLSX"}));
  // Read back as text, credit has four decimals: 125.5000 for each line built here.
  EXPECT_EQ(Stored("credit::text"), (std::vector<std::string>{"125.5000", "125.5000"}));
  // The loaded workbook stays in the window after the import.
  EXPECT_GT(Window.Book.SheetCount(), 0);
}

TEST_F(SettlementImport, AWorkbookSavedWithTheDefaultPasswordImportsLikeAnyOther) {
  // A package encrypted with DefaultPassword imports like a plain one, and its own file name is
  // stored.
  const std::string path =
      Write("Protejat.xlsx",
            test::EncryptAgile(test::SettlementWorkbook({Line("1", "a")}), DefaultPassword));
  EXPECT_EQ(Import(path), NoErrorBox);
  EXPECT_EQ(Stored("nume_fisier"), std::vector<std::string>{"Protejat.xlsx"});
}

TEST_F(SettlementImport, AHeaderOnlyWorkbookSendsNoLines) {
  // A sheet with only the header row reports zero new lines and stores nothing.
  EXPECT_EQ(Import(Write("R.xlsx", test::TXLSXPackage({{"Sheet1", SettlementSheet({})}}).Bytes())),
            NoErrorBox);
  EXPECT_EQ(Informations,
            std::vector<std::string>{"Fisierul Excel a fost preluat.\n\nLinii noi: 0\n"
                                     "Linii deja in jurnal: 0\nLinii completate: 0"});
  EXPECT_TRUE(Stored("transaction_no").empty());
}

TEST_F(SettlementImport, FailuresAfterLoadingShowTheWorkbookAndStoreNothing) {
  // A bad header and a row with only column A both fail after loading, so the panel is shown with
  // the workbook in it.
  const struct {
    std::string Sheet;
    std::string Message;
  } cases[] = {
      {SettlementSheet({Line("1", "a")}, "Transaction No "),
       "Err -  Coloana A din fisier trebuie sa se numeasca \"Transaction No\""},
      {SettlementSheet({Line("1", "a"), {"2"}}), "Err - Celula B3 lipseste din fisier."},
  };
  for (const auto& c : cases) {
    Window.PanelShown = false;
    EXPECT_EQ(Import(Write("R.xlsx", test::TXLSXPackage({{"Sheet1", c.Sheet}}).Bytes())),
              c.Message);
    EXPECT_TRUE(Window.PanelShown);
    EXPECT_GT(Window.Book.SheetCount(), 0);
  }
  // An unreadable transaction date fails while lines are converted. The valid line before it is
  // not stored either, the log is not reread, and no information box appears.
  std::vector<std::string> bad = Line("3", "a");
  bad[1] = "ieri";
  const std::string error = Import(Write(
      "R.xlsx", test::TXLSXPackage({{"Sheet1", SettlementSheet({Line("2", "b"), bad})}}).Bytes()));
  EXPECT_EQ(error.rfind("Err - ", 0), 0u) << error;
  EXPECT_NE(error.find("transactionDate"), std::string::npos) << error;
  EXPECT_TRUE(Stored("transaction_no").empty());
  EXPECT_EQ(Rereads, 0);
  EXPECT_TRUE(Informations.empty());
}

// Settlement rows numbered from `first` whose product names are shared strings 0, 1, ...
std::string SharedProductsSheet(int first, int count) {
  std::vector<std::vector<std::string>> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(Line(std::to_string(first + i), ""));
  std::string xml = SettlementSheet(lines);
  // Replaces each row's inline K cell with a shared-string cell (t="s") whose value i points to
  // the i-th <si> built by Products.
  for (int i = 0; i < count; ++i) {
    const std::string row = std::to_string(i + 2);
    const std::string inlineCell = test::InlineCell('K', i + 2, "");
    xml.replace(xml.find(inlineCell), inlineCell.size(),
                "<c r=\"K" + row + "\" t=\"s\"><v>" + std::to_string(i) + "</v></c>");
  }
  return xml;
}

// Builds count entries, Produs 0 to Produs count-1, for the shared strings part.
std::string Products(int count) {
  std::string xml;
  for (int i = 0; i < count; ++i)
    xml += "<si><t>Produs " + std::to_string(i) + "</t></si>";
  return xml;
}

// A part the sheet's texts come from that ended early stores nothing and names the part and
// where it broke; its intact twin stores every line. Damage in another sheet does not matter.
TEST_F(SettlementImport, ADamagedPartStoresNothingAndItsIntactTwinEverything) {
  // Each case inserts a control byte just before a marker in one part. The first three cases
  // damage the sheet, the strings and the styles that Sheet1 relies on; the last damages only
  // Sheet2.
  constexpr int Count = 30;
  const std::string damage = "\x01";
  const struct {
    const char* Part; // the damaged part, or "" when the import succeeds
    std::string Sheet, Strings, Styles, OtherSheet;
  } cases[] = {
      {"xl/worksheets/sheet1.xml", "<row r=\"12\"", "", "", ""},
      {"xl/sharedStrings.xml", "", "<si><t>Produs 21", "", ""},
      {"xl/styles.xml", "", "", "</cellXfs>", ""},
      {"", "", "", "", "<row r=\"2\""},
  };
  // first grows by Count for each case, so every workbook brings new transaction numbers. stored
  // tracks how many lines the log should hold.
  int first = 1000;
  int stored = 0;
  for (const auto& c : cases) {
    const auto workbook = [&](bool damaged) {
      const auto mark = [&](std::string xml, const std::string& before) {
        // Only the damaged variant gets the byte, and only where the case names a marker.
        if (damaged && !before.empty())
          xml.insert(xml.find(before), damage);
        return xml;
      };
      return test::TXLSXPackage({{"Sheet1", mark(SharedProductsSheet(first, Count), c.Sheet)},
                                 {"Sheet2", mark(SettlementSheet({Line("1", "x"), Line("2", "y")}),
                                                 c.OtherSheet)}})
          .SharedStrings(mark(Products(Count), c.Strings))
          .Styles(mark("<cellXfs><xf/></cellXfs><cellStyles/>", c.Styles))
          .Bytes();
    };
    Window.PanelShown = false;
    const std::string error = Import(Write("R.xlsx", workbook(true)));
    if (*c.Part != '\0') {
      const std::string expected =
          "Err - Fisierul este deteriorat: " + std::string(c.Part) + ", linia 1, pozitia ";
      EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
      EXPECT_TRUE(Window.PanelShown) << c.Part;
      EXPECT_EQ(Stored("transaction_no").size(), static_cast<std::size_t>(stored)) << c.Part;
      EXPECT_EQ(Import(Write("R.xlsx", workbook(false))), NoErrorBox) << c.Part;
    } else {
      EXPECT_EQ(error, NoErrorBox);
    }
    // Each case ends with Count more lines stored, either from the intact twin or from the
    // undamaged run. After the second case that makes 60 lines.
    stored += Count;
    const std::vector<std::string> products = Stored("product_name_description");
    EXPECT_EQ(products.size(), static_cast<std::size_t>(stored)) << c.Part;
    // Produs 29, the last shared string, appears once per imported workbook, showing that the
    // whole strings part was read.
    EXPECT_EQ(std::count(products.begin(), products.end(), "Produs 29"), stored / Count);
    first += Count;
  }
}

// A damaged download fails while it loads: its own message, without "Err - ", an empty
// workbook, the panel left as it was, and nothing stored.
TEST_F(SettlementImport, ADamagedDownloadSaysWhatIsWrongAndStoresNothing) {
  // Each damaged download carries its own expected message, and the window state is reset between
  // downloads.
  for (const test::TDamagedDownload& download : test::DamagedDownloads()) {
    Window.PanelShown = false;
    Window.Busy.clear();
    EXPECT_EQ(Import(Write("Raport.xlsx", download.Bytes)), download.Message) << download.Name;
    EXPECT_FALSE(Window.PanelShown) << download.Name;
    // Emptied before the load, and left empty by it (with one empty sheet when it failed
    // while reading, as a failed load after emptying does).
    TwbWorksheet* sheet = Window.Book.ActiveSheetAsTable();
    EXPECT_TRUE(sheet == nullptr || sheet->Rows().Count() == 0) << download.Name;
    // Busy still ends false when the load itself failed.
    EXPECT_EQ(Window.Busy, (std::vector<bool>{true, false})) << download.Name;
  }
  // No download stored lines, reread the log or reported success.
  EXPECT_TRUE(Stored("transaction_no").empty());
  EXPECT_EQ(Rereads, 0);
  EXPECT_TRUE(Informations.empty());
}

} // namespace
} // namespace wv
