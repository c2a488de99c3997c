#include "AppDataFolder.h"

#include "EnvironmentVariable.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace wv {
namespace {

#ifdef _WIN32

// The folder is the one Windows names for the user, which it also puts in APPDATA.
TEST(AppDataFolder, IsTheUsersRoamingFolder) {
  const char* roaming = std::getenv("APPDATA");
  ASSERT_NE(roaming, nullptr);
  EXPECT_EQ(RoamingAppDataFolder(), roaming);
  EXPECT_EQ(RoamingAppDataFile("ZudVorun.json"), std::string(roaming) + "\\ZudVorun.json");
}

#else

struct FolderCase {
  const char* config; // XDG_CONFIG_HOME, or nullptr for none
  const char* home;
  const char* file;
};

class AppDataFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(AppDataFolderTest, FollowsTheUsersConfigurationFolder) {
  const FolderCase& c = GetParam();
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string config = savedConfig != nullptr ? savedConfig : "";
  const std::string home = savedHome != nullptr ? savedHome : "";
  if (c.config != nullptr)
    test::SetEnv("XDG_CONFIG_HOME", c.config);
  else
    test::UnsetEnv("XDG_CONFIG_HOME");
  test::SetEnv("HOME", c.home);
  const std::string file = RoamingAppDataFile("ZudVorun.json");
  test::SetEnv("HOME", home);
  if (savedConfig != nullptr)
    test::SetEnv("XDG_CONFIG_HOME", config);
  else
    test::UnsetEnv("XDG_CONFIG_HOME");
  EXPECT_EQ(file, c.file);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppDataFolderTest,
                         testing::Values(FolderCase{"/c/cfg", "/h", "/c/cfg/ZudVorun.json"},
                                         FolderCase{"/c/cfg/", "/h", "/c/cfg/ZudVorun.json"},
                                         FolderCase{"", "/h", "/h/.config/ZudVorun.json"},
                                         FolderCase{nullptr, "/h", "/h/.config/ZudVorun.json"}));

#endif

} // namespace
} // namespace wv
