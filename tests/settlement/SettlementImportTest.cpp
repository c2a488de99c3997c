#include "SettlementImport.h"

#include "Dialogs.h"
#include "PgQuery.h"
#include "SettlementColumns.h"
#include "SettlementWorkbook.h"
#include "TestDatabase.h"
#include "TestPackageEncryptor.h"
#include "wbEncryptedPackage.h"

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
  bool Active() const override { return Open; }
  TwbCustomSpreadSheet& SpreadSheet() override { return Book; }
  void SpreadSheetChanged() override { ++Changes; }
  void ClearSpreadSheet() override {
    Book.ClearAll();
    ++Changes;
  }
  void ShowWorkbookPanel() override { PanelShown = true; }
  void ReRead() override { ++Rereads; }
  void ShowBusy(bool busy) override { Busy.push_back(busy); }

  bool Open = true;
  TwbCustomSpreadSheet Book;
  int Changes = 0;
  bool PanelShown = false;
  int Rereads = 0;
  std::vector<bool> Busy;
};

class SettlementImport : public testing::Test {
protected:
  test::TTestDatabase Company{test::TTestDatabaseKind::Company};
  TPgConnection Connection{Company.Settings()};
  TRecordingWindow Window;
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() /
      ("wv-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::vector<std::string> Errors, Informations;
  int Dialogs = 0;
  std::optional<std::string> Chosen;
  TDialogHooks Saved;

  void SetUp() override {
    std::filesystem::create_directories(Folder);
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

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = Folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Runs the import as the window's button does; returns the error box text, "" when none.
  std::string Import(const std::optional<std::string>& path) {
    Chosen = path;
    Errors.clear();
    TSettlementImport import(Connection, Window);
    RunHandler([&] { import.Execute(); });
    return Errors.empty() ? "" : Errors.front();
  }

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
  Window.Open = false;
  EXPECT_EQ(Import("/x/Raport.xlsx"), "Apasati butonul \"Cauta\"");
  EXPECT_EQ(Dialogs, 0);
  Window.Open = true;
  EXPECT_EQ(Import(std::nullopt), "Nu s-a ales nici un fisier...");
  for (const char* name : {"Raport.xls", "Raport.xlsm", "Raport.csv", "Raport"})
    EXPECT_EQ(Import(Write(name, test::TXLSXPackage().Bytes())),
              "Extensia fisier trebuie sa fie \"xlsx\"")
        << name;
  EXPECT_EQ(Window.Changes, 0);
  EXPECT_FALSE(Window.PanelShown);
}

TEST_F(SettlementImport, StoresEveryRowWithItsTextsAndFileName) {
  const std::string product = "Şal \"Ana\" \\ mărimea L/XL &amp; çay";
  const std::string path =
      Write("Raport Octombrie.XLSX",
            test::TXLSXPackage({{"Sheet1", SettlementSheet({Line("700000000000000001", product),
                                                            Line("700000000000000002", "x")})}})
                .Bytes());
  EXPECT_EQ(Import(path), "");
  EXPECT_EQ(Informations, std::vector<std::string>{"Fisierul Excel a fost preluat."});
  EXPECT_EQ(Window.Rereads, 1);
  EXPECT_EQ(Window.Busy, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Window.PanelShown);
  EXPECT_EQ(Stored("product_name_description"),
            (std::vector<std::string>{"Şal \"Ana\" \\ mărimea L/XL & çay", "x"}));
  EXPECT_EQ(Stored("nume_fisier"),
            (std::vector<std::string>{"Raport Octombrie.XLSX", "Raport Octombrie.XLSX"}));
  EXPECT_EQ(Stored("credit::text"), (std::vector<std::string>{"125.5000", "125.5000"}));
  EXPECT_GT(Window.Book.SheetCount(), 0);
}

TEST_F(SettlementImport, AWorkbookSavedWithTheDefaultPasswordImportsLikeAnyOther) {
  const std::string path =
      Write("Protejat.xlsx",
            test::EncryptAgile(test::SettlementWorkbook({Line("1", "a")}), DefaultPassword));
  EXPECT_EQ(Import(path), "");
  EXPECT_EQ(Stored("nume_fisier"), std::vector<std::string>{"Protejat.xlsx"});
}

TEST_F(SettlementImport, AHeaderOnlyWorkbookSendsNoLines) {
  EXPECT_EQ(Import(Write("R.xlsx", test::TXLSXPackage({{"Sheet1", SettlementSheet({})}}).Bytes())),
            "");
  EXPECT_EQ(Informations, std::vector<std::string>{"Fisierul Excel a fost preluat."});
  EXPECT_TRUE(Stored("transaction_no").empty());
}

TEST_F(SettlementImport, FailuresAfterLoadingShowTheWorkbookAndStoreNothing) {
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
  std::vector<std::string> bad = Line("3", "a");
  bad[1] = "ieri";
  const std::string error = Import(Write(
      "R.xlsx", test::TXLSXPackage({{"Sheet1", SettlementSheet({Line("2", "b"), bad})}}).Bytes()));
  EXPECT_EQ(error.rfind("Err - ", 0), 0u) << error;
  EXPECT_NE(error.find("transactionDate"), std::string::npos) << error;
  EXPECT_TRUE(Stored("transaction_no").empty());
  EXPECT_EQ(Window.Rereads, 0);
  EXPECT_TRUE(Informations.empty());
}

TEST_F(SettlementImport, ALoadFailureKeepsItsOwnMessageAndAnEmptyWorkbook) {
  Window.PanelShown = false;
  const std::string error = Import(Write("R.xlsx", "not a workbook"));
  EXPECT_NE(error, "");
  EXPECT_NE(error.rfind("Err - ", 0), 0u) << error;
  EXPECT_FALSE(Window.PanelShown);
  EXPECT_EQ(Window.Book.SheetCount(), 0);
  EXPECT_EQ(Window.Busy, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace wv
