// wvarnolet-xlsx as the user meets it: what goes to which stream with which exit status, the
// load's failures worded as the error box words them, and the regional settings it reads.

#include "DamagedWorkbooks.h"
#include "Exception.h"
#include "FormatSettings.h"
#include "LocaleEnvironment.h"
#include "XLSXPackage.h"
#include "wvarnoletXlsxArgs.h"
#include "wvarnoletXlsxTool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace wv::test {
namespace {

namespace fs = std::filesystem;

struct TRun {
  int Status;
  std::string Out, Err;
};

TRun RunTool(const std::vector<std::string>& args) {
  const TFormatSettings saved = FormatSettings();
  std::ostringstream out, err;
  const int status = RunXlsxTool(args, out, err);
  SetFormatSettings(saved);
  return {status, out.str(), err.str()};
}

// A workbook whose A1 holds 1.5 and whose B1 the date 9 December 2025 at 18:00.
std::string SmallWorkbook() {
  const fs::path file = fs::path(::testing::TempDir()) / "wv-tool-small.xlsx";
  std::ofstream(file, std::ios::binary)
      << TXLSXPackage({{"S", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1.5</v></c>"
                             "<c r=\"B1\" s=\"1\"><v>46000.75</v></c></row></sheetData>"}})
             .Styles("<cellXfs><xf/><xf numFmtId=\"22\"/></cellXfs>")
             .Bytes();
  return file.string();
}

TEST(XlsxTool, HelpGoesToStandardOutputAndAWrongCallToStandardError) {
  const TRun help = RunTool({"cells", "--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out, XlsxUsage);
  EXPECT_EQ(help.Err, "");

  const TRun wrong = RunTool({"cells", "--decimal"});
  EXPECT_EQ(wrong.Status, 2);
  EXPECT_EQ(wrong.Out, "");
  EXPECT_EQ(wrong.Err, std::string("wvarnolet-xlsx: --decimal cere o valoare\n\n") + XlsxUsage);
}

TEST(XlsxTool, WhatDoesNotLoadGivesTheErrorBoxMessage) {
  const std::string folder = ::testing::TempDir();
  const std::string missing = (fs::path(folder) / "wv-tool-missing.xlsx").string();
  const struct {
    std::vector<std::string> Args;
    std::string Message;
  } cases[] = {
      {{"cells", folder}, "Cannot open file \"" + folder + "\""},
      {{"settlement", missing}, "Cannot open file \"" + missing + "\""},
      {{"cells", "-"}, "Intrarea standard (\"-\") nu se citeste: dati calea fisierului"},
      {{"settlement", "--", "-"}, "Intrarea standard (\"-\") nu se citeste: dati calea fisierului"},
  };
  for (const auto& c : cases) {
    const TRun run = RunTool(c.Args);
    EXPECT_EQ(run.Status, 1) << c.Args[1];
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, ErrorBoxText(c.Message) + "\n");
  }
}

// Each damaged download ends the settlement command with what the import window would say,
// naming the part where a part is damaged, and prints no document.
TEST(XlsxTool, ADamagedDownloadGivesTheImportsMessage) {
  const std::string file = (fs::path(::testing::TempDir()) / "wv-tool-damaged.xlsx").string();
  for (const TDamagedDownload& download : DamagedDownloads()) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << download.Bytes;
    const TRun run = RunTool({"settlement", file});
    EXPECT_EQ(run.Status, 1) << download.Name;
    EXPECT_EQ(run.Out, "") << download.Name;
    EXPECT_EQ(run.Err, download.Message + "\n") << download.Name;
  }
  fs::remove(file);
}

TEST(XlsxTool, OptionsOnEitherSideOfTheFileSetTheTexts) {
  const std::string file = SmallWorkbook();
  // Every pattern the texts use is given: the machine's own (Windows' "h:mm:ss tt", say) differ.
  const TRun before = RunTool(
      {"cells", "--decimal", ",", "--short-date", "yyyy-mm-dd", "--long-time", "hh:nn:ss", file});
  EXPECT_EQ(before.Status, 0) << before.Err;
  EXPECT_NE(before.Out.find("\"A1\":\"1,5\",\"B1\":\"2025-12-09 18:00:00\""), std::string::npos)
      << before.Out;
  const TRun after = RunTool({"cells", file, "--decimal=.", "--long-time", "hh.nn"});
  EXPECT_NE(after.Out.find("\"A1\":\"1.5\""), std::string::npos) << after.Out;
  EXPECT_NE(after.Out.find(" 18.00\"}"), std::string::npos) << after.Out;
}

#ifndef _WIN32
// On a machine without regional settings the tool reads as the program does: Romanian.
TEST(XlsxTool, ACLocaleMachineReadsDatesDayFirst) {
  const TLocaleEnvironment scope(TEnvironmentValues{{"LANG", "C"}});
  const TRun run = RunTool({"cells", SmallWorkbook()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("\"A1\":\"1,5\""), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("\"B1\":\"09.12.2025 18:00:00\""), std::string::npos) << run.Out;
}
#endif

} // namespace
} // namespace wv::test
