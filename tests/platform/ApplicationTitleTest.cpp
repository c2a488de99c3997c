#include "ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
  const char* path;
  const char* title;
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, TitleFromExecutablePath) {
  EXPECT_EQ(wv::ApplicationTitleFromPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TitleCase{"C:\\Program Files\\Zud\\wVarnolet.exe", "wvarnolet"},
                    TitleCase{"/opt/zud/bin/wVarnolet", "wvarnolet"},
                    TitleCase{"C:\\Tools\\Test.Tool.exe", "Test"},
                    TitleCase{"D:\\WVARNOLET.EXE", "Wvarnolet"},
                    TitleCase{"/home/ana/dir.v2/WVarnolet", "Wvarnolet"},
                    TitleCase{"mixed/folder\\ZÉTA.v1.exe", "Zéta"}));

} // namespace
