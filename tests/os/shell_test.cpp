/*
 * Tests ShellOpen, which decides whether a target may be handed to the desktop opener. It also
 * tests IsLinkAddress and ShellOpenArgument, which classify a target and give the exact string
 * passed on. The fixture fills a temporary folder with a document, an executable script, a desktop
 * entry and symbolic links that make one kind look like another. One test records the opener's
 * calls through TScopedServices; the others run a real opener script named by ORGCHART_OPENER.
 */
#include "platform/os/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/env_guard.h"
#include "platform/services/scoped_services.h"
#include "tests/support/temp_folder.h"

namespace {

// Polls for a file that a child process writes, for at most ten seconds.
std::string WaitForFile(const std::string& path) {
  // 1000 tries of 10 ms give the ten seconds; if the file never appears, the read returns an empty
  // string.
  for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return TTempFolder::Read(path);
}

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    TTempFolder::Write(FFolder.File("doc.txt"), "text");
    TTempFolder::Write(FFolder.File("run.sh"), "#!/bin/sh\n");
    // Adding the owner execute bit marks run.sh as a program, which ShellOpen is expected to
    // refuse.
    std::filesystem::permissions(FFolder.File("run.sh"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    TTempFolder::Write(FFolder.File("app.desktop"), "[Desktop Entry]\nExec=rm -rf ~\n");
    // Links named like documents: the file opened is what they lead to.
    std::filesystem::create_symlink("app.desktop", FFolder.File("report.txt"));
    std::filesystem::create_symlink("run.sh", FFolder.File("notes.txt"));
    // The reverse case: a link with a desktop-entry name that leads to a plain document, which
    // opens as that document.
    std::filesystem::create_symlink("doc.txt", FFolder.File("link.desktop"));
  }
  TTempFolder FFolder;
};

TEST_F(ShellTest, OnlyAddressesAndDocumentsArePassedOn) {
  std::vector<std::string> passed;
  TScopedServices opener([&](TServices& Record) {
    Record.DocumentOpener = [&](const std::string& target) {
      passed.push_back(target);
      return sorStarted;
    };
  });
  // The folder is resolved through links, so the expected paths match the canonical form ShellOpen
  // passes on.
  std::string folder = std::filesystem::canonical(FFolder.Path()).string();
  struct TCase {
    std::string Target;
    TShellOpenResult Result;
    std::string Passed;
    bool Link;  // a link, not a document
  } cases[] = {
      {"http://www.example.com/", sorStarted, "http://www.example.com/", true},
      {"  HTTPS://example.com/a b  ", sorStarted, "HTTPS://example.com/a b", true},
      {"mailto:someone@example.com", sorStarted, "mailto:someone@example.com", true},
      {FFolder.File("doc.txt"), sorStarted, folder + "/doc.txt", false},
      {FFolder.File("./../") + std::filesystem::path(FFolder.Path()).filename().string(), sorStarted, folder, false},
      {FFolder.File("run.sh"), sorRefused, "", false},
      {FFolder.File("app.desktop"), sorRefused, "", false},
      {FFolder.File("report.txt"), sorRefused, "", false},
      {FFolder.File("notes.txt"), sorRefused, "", false},
      {FFolder.File("link.desktop"), sorStarted, folder + "/doc.txt", false},
      // Mail addresses that attach files are opened, but not as plain links.
      {"mailto:a@example.com?subject=hi&attach=/etc/passwd", sorStarted, "mailto:a@example.com?subject=hi&attach=/etc/passwd", false},
      {"mailto:a@example.com?ATTACHMENT=~/.ssh/id_rsa", sorStarted, "mailto:a@example.com?ATTACHMENT=~/.ssh/id_rsa", false},
      {"mailto:a@example.com?%61ttach=x", sorStarted, "mailto:a@example.com?%61ttach=x", false},
      {"mailto:a@example.com?subject=attach", sorStarted, "mailto:a@example.com?subject=attach", true},
      {FFolder.File("missing.txt"), sorNotFound, "", false},
      {"--help", sorNotFound, "", false},
      {"javascript:alert(1)", sorRefused, "", false},
      {"file:///etc/passwd", sorRefused, "", false},
      {"ftp://example.com/", sorRefused, "", false},
      {"http://", sorRefused, "", false},
      {"http://example.com/\nsecond line", sorRefused, "", false},
      {"   ", sorRefused, "", false},
  };
  // For every case, the opener must have been called exactly once with the expected string when
  // started, and not at all otherwise.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    passed.clear();
    EXPECT_EQ(ShellOpen(c.Target), c.Result);
    EXPECT_EQ(IsLinkAddress(c.Target), c.Link);
    EXPECT_EQ(passed, c.Result == sorStarted ? std::vector<std::string>{c.Passed} : std::vector<std::string>{});
    // ShellOpenArgument gives the string ShellOpen would pass, or empty when the target would not
    // be started.
    EXPECT_EQ(ShellOpenArgument(c.Target), c.Passed);
  }
}

TEST_F(ShellTest, TheOpenerGetsTheTargetAsOneArgument) {
  std::string opener = FFolder.File("opener");
  std::string log = FFolder.File("argv");
  // The script writes its argument count and each argument on its own line to a side file, then
  // moves it into place, so WaitForFile never reads half a log.
  TTempFolder::Write(opener,
                     "#!/bin/sh\n"
                     "printf '%s\\n' \"$#\" \"$@\" > \"$OPENER_LOG.part\"\n"
                     "mv \"$OPENER_LOG.part\" \"$OPENER_LOG\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  TEnvGuard openerVar("ORGCHART_OPENER", opener), logVar("OPENER_LOG", log);
  // The address carries quotes, semicolons, command substitution and backticks; if any reached a
  // shell, the touch would create the file checked below.
  std::string url = "https://example.com/a b?q=\"x\";touch " + FFolder.File("pwned") + ";'y'&$(id)`id`";
  EXPECT_EQ(ShellOpen(url), sorStarted);
  // A count of one followed by exactly the URL shows the target arrived as a single argument.
  EXPECT_EQ(WaitForFile(log), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("pwned")));
}

TEST_F(ShellTest, AMissingOpenerIsReported) {
  TEnvGuard openerVar("ORGCHART_OPENER", FFolder.File("no-such-opener"));
  // An opener path that does not exist gives sorNoOpener rather than sorRefused.
  EXPECT_EQ(ShellOpen("http://example.com/"), sorNoOpener);
}

}  // namespace
