/*
 * Tests the registry path helpers. NormalizedRegistryPath makes a path absolute and drops empty
 * names. LayoutRegistryPath does the same but gives nothing when the result is the root.
 * OpenClearedLayoutKey opens a layout key after removing its subkeys, keeping its values.
 */
#include "platform/os/registry_path.h"

#include <gtest/gtest.h>

#include "platform/os/registry.h"
#include "tests/support/registry_dump.h"

namespace {

struct PathCase {
  const char* Path;
  const char* Normalized;
};

TEST(RegistryPathTest, PathsAreTakenFromTheRootWithoutEmptyNames) {
  const PathCase cases[] = {
      {"\\Software\\Charts", "\\Software\\Charts"},
      {"Software\\Charts", "\\Software\\Charts"},
      {"Software\\Charts\\", "\\Software\\Charts"},
      {"\\\\Software\\\\\\Charts\\\\", "\\Software\\Charts"},
      {"Bars", "\\Bars"},
      {"a b\\c.d", "\\a b\\c.d"},
      {"", ""},
      {"\\", ""},
      {"\\\\\\", ""},
  };
  for (const PathCase& c : cases) EXPECT_EQ(NormalizedRegistryPath(c.Path), c.Normalized) << c.Path;
}

TEST(RegistryPathTest, ALayoutIsNeverStoredAtTheRoot) {
  // Every spelling of the root, the empty string included, gives no layout path.
  for (const char* root : {"", "\\", "\\\\", "\\\\\\"}) EXPECT_EQ(LayoutRegistryPath(root), std::nullopt) << root;
  EXPECT_EQ(LayoutRegistryPath("Software\\Charts\\"), "\\Software\\Charts");
  EXPECT_EQ(LayoutRegistryPath("\\\\x"), "\\x");
}

TEST(RegistryPathTest, SavingALayoutClearsOnlyItsOwnSubkeys) {
  TRegistry registry(TRegistryStore::CreateInMemory());
  ASSERT_TRUE(registry.OpenKey("\\Other\\Component", true));
  registry.WriteInteger("Kept", 1);
  ASSERT_TRUE(registry.OpenKey("\\Charts\\Bars\\Bar0\\ItemLink0", true));
  ASSERT_TRUE(registry.OpenKey("\\Charts\\Bars", true));
  registry.WriteInteger("BarCount", 1);
  registry.CloseKey();
  const std::string before = DumpUserHive(registry.Store());
  // Each root spelling is refused, and the dump of the user hive stays exactly as it was before.
  for (const char* root : {"", "\\", "\\\\"}) {
    EXPECT_EQ(OpenClearedLayoutKey(registry, root), std::nullopt) << root;
    EXPECT_EQ(DumpUserHive(registry.Store()), before) << root;
  }

  EXPECT_EQ(OpenClearedLayoutKey(registry, "Charts\\\\Bars\\"), "\\Charts\\Bars");
  // CurrentPath reports the key without a leading backslash, though the returned path has one.
  EXPECT_EQ(registry.CurrentPath(), "Charts\\Bars");
  EXPECT_FALSE(registry.KeyExists("\\Charts\\Bars\\Bar0"));
  // The cleared key's own values stay; only its subkeys go.
  EXPECT_TRUE(registry.ValueExists("BarCount"));
  EXPECT_TRUE(registry.KeyExists("\\Other\\Component"));
}

}  // namespace
