/*
 * Tests WriteFileAtomically on a temporary folder. A write through a symlink must replace the
 * target's content while the link stays a link and the target keeps its permission bits. A path in
 * a missing folder must throw EFCreateError with the path in its message.
 */
#include "platform/os/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/exceptions.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, AReplacedFileKeepsItsModeAndItsLinks) {
  TTempFolder folder;
  std::string file = folder.File("settings.ini"), link = folder.File("link.ini");
  TTempFolder::Write(file, "old");
  // The mode is set explicitly before writing, so that the final check shows it was kept.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(file, link);
  WriteFileAtomically(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TTempFolder::Read(file), "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicFileTest, AFileThatCannotBeWrittenIsNamed) {
  TTempFolder folder;
  std::string file = folder.File("missing-folder/settings.ini");
  try {
    WriteFileAtomically(file, "text");
    // Reached only when no exception was thrown; an exception of another type escapes the catch
    // and fails the test.
    ADD_FAILURE() << "written";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find(file), std::string::npos);
  }
}

}  // namespace
