#include "platform/os/user_folders.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/env_guard.h"

// The settings and the cache follow the same rules: the desktop's variable
// when set and not empty, else the folder under the home, else under ".".
TEST(UserFolders, FollowTheEnvironment) {
  struct TCase {
    const char* Home;  // null: unset
    const char* Config;
    const char* Cache;
    const char* ConfigFolder;
    const char* CacheFolder;
  };
  for (const TCase& c : {TCase{"/home/u", "", "", "/home/u/.config/orgchart", "/home/u/.cache/orgchart"},
                         TCase{"/home/u", "/cfg", "/tmp/c", "/cfg/orgchart", "/tmp/c/orgchart"},
                         TCase{nullptr, "", "", "./.config/orgchart", "./.cache/orgchart"}}) {
    TEnvGuard config("XDG_CONFIG_HOME", c.Config), cache("XDG_CACHE_HOME", c.Cache);
    std::optional<TEnvGuard> home;
    if (c.Home) home.emplace("HOME", c.Home);
    else home.emplace("HOME");
    EXPECT_EQ(UserConfigFolder(), c.ConfigFolder);
    EXPECT_EQ(UserCacheFolder(), c.CacheFolder);
  }
}
