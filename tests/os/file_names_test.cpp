/*
 * Tests ExecutableFolder, which must end in a slash and contain the test program, and
 * ResolveFileNameCase. That function maps an asked path to the existing file name that matches it
 * when case is ignored.
 */
#include "platform/os/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

TEST(FileNamesTest, TheExecutableFolderHoldsTheTestProgram) {
  std::string folder = ExecutableFolder();
  ASSERT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "test_os"));
}

TEST(FileNamesTest, AMissingNameFindsItsOtherCase) {
  TTempFolder folder;
  TTempFolder::Write(folder.File("zendrik.db"), "");
  TTempFolder::Write(folder.File("Exact.DB"), "");
  TTempFolder::Write(folder.File("exact.db"), "");
  // An exact match wins over other case forms. Among several matches, the first in byte order
  // wins, so "Exact.DB" beats "exact.db" because 'E' sorts before 'e'. Names with no match, or in
  // a missing folder, come back unchanged.
  struct TCase {
    std::string Asked, Found;
  } cases[] = {
      {folder.File("ZENDRIK.DB"), folder.File("zendrik.db")},
      {folder.File("exact.db"), folder.File("exact.db")},   // the exact name first
      {folder.File("EXACT.db"), folder.File("Exact.DB")},   // several: the first in byte order
      {folder.File("missing.db"), folder.File("missing.db")},
      {folder.File("no-folder/x.db"), folder.File("no-folder/x.db")},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveFileNameCase(c.Asked), c.Found) << c.Asked;
}

}  // namespace
