#include "NarrowPath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <windows.h>

namespace wv {
namespace {

// A library that opens files by narrow names finds a file in a folder named with Romanian
// and Turkish letters that no single ANSI code page holds together.
TEST(NarrowPath, OpensFilesInFoldersNamedBeyondTheAnsiCodePage) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       (L"wv-narrow-" + std::to_wstring(GetCurrentProcessId())) /
                                       L"\u00CEncas\u0103ri \u0218ubat \u021Ber \u011F";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / L"europe") << "Zone";

  std::string text;
  std::ifstream(NarrowPath((folder / L"europe").wstring())) >> text;
  EXPECT_EQ(text, "Zone");
  std::filesystem::remove_all(folder.parent_path());
}

TEST(NarrowPath, PlainNamesStayAsTheyAre) {
  EXPECT_EQ(NarrowPath(L"C:\\Program Files\\wVarnolet\\tzdata"),
            "C:\\Program Files\\wVarnolet\\tzdata");
}

TEST(NarrowPath, ProgramFolderHoldsTheProgram) {
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(ProgramFolder()) / L"platform_tests.exe"));
}

} // namespace
} // namespace wv
