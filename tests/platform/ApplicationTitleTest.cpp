#include "ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
  const char* name;
  const char* path;
  const char* title;
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, TitleFromExecutablePath) {
  EXPECT_EQ(wv::ApplicationTitleFromPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TitleCase{"WindowsPath", "C:\\Program Files\\Zud\\wVarnolet.exe", "wvarnolet"},
                    TitleCase{"LinuxPath", "/opt/zud/bin/wVarnolet", "wvarnolet"},
                    TitleCase{"CutAtFirstDot", "C:\\Tools\\Test.Tool.exe", "Test"},
                    TitleCase{"UpperCaseName", "D:\\WVARNOLET.EXE", "Wvarnolet"},
                    TitleCase{"DotInFolderIgnored", "/home/ana/dir.v2/WVarnolet", "Wvarnolet"},
                    TitleCase{"BothSeparatorsAndLatin1", "mixed/folder\\ZÉTA.v1.exe", "Zéta"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

} // namespace
