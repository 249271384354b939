/*
 * Tests PlaySound with aliases mapped onto sound theme files found through XDG_DATA_DIRS and
 * played by a paplay script placed first on PATH. The fake player appends its arguments to
 * PLAYER_LOG and then sleeps, so each play runs until it is stopped. Starts counts the logged
 * lines to tell how many players began. Other tests check that a replaced SoundPlayer service gets
 * every request, that found files are reused for the same data folders, and that a vanished file
 * is looked up again.
 */
#include "platform/os/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/env_guard.h"
#include "platform/services/scoped_services.h"
#include "tests/support/temp_folder.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Only menu-popup.oga is created, so MenuPopup has a file and the other aliases do not.
    std::filesystem::create_directories(FFolder.File("share/sounds/freedesktop/stereo"));
    std::filesystem::create_directories(FFolder.File("bin"));
    TTempFolder::Write(FFolder.File("share/sounds/freedesktop/stereo/menu-popup.oga"), "");
    // A player that notes each start and plays until it is stopped.
    TTempFolder::Write(FFolder.File("bin/paplay"),
                       "#!/bin/sh\necho \"$@\" >> \"$PLAYER_LOG\"\nexec sleep 30\n");
    std::filesystem::permissions(FFolder.File("bin/paplay"), std::filesystem::perms::owner_all);
  }
  // An empty sound with SND_ASYNC stops any player still running, so no sleep outlives the test.
  void TearDown() override { PlaySound("", SND_ASYNC); }

  // Polls for a condition of a child process, for at most ten seconds.
  static bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 1000; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  int Starts() {
    std::string log = TTempFolder::Read(FFolder.File("player.log"));
    // There is one line per start because the player echoes its arguments once; a missing log
    // reads empty and counts zero.
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  }

  TTempFolder FFolder;
  // These guards are declared after FFolder, so its path exists when they are built, and they are
  // destroyed before it.
  TEnvGuard FDataDirs{"XDG_DATA_DIRS", FFolder.File("share")};
  TEnvGuard FPath{"PATH", FFolder.File("bin") + ":/usr/bin:/bin"};
  TEnvGuard FLog{"PLAYER_LOG", FFolder.File("player.log")};
};

TEST_F(SoundTest, ThePlayerRunsBesideTheCallerAndNoStopKeepsItPlaying) {
  const unsigned flags = SND_ALIAS | SND_ASYNC | SND_NODEFAULT;
  EXPECT_TRUE(PlaySound("MenuPopup", SND_ALIAS | SND_NODEFAULT));  // a synchronous request returns at once too
  ASSERT_TRUE(Eventually([&] { return Starts() == 1; }));
  EXPECT_EQ(TTempFolder::Read(FFolder.File("player.log")),
            FFolder.File("share/sounds/freedesktop/stereo/menu-popup.oga") + "\n");
  // SND_NOSTOP will not interrupt the player still sleeping from the first call, so this returns
  // false.
  EXPECT_FALSE(PlaySound("MenuPopup", flags | SND_NOSTOP));
  EXPECT_TRUE(PlaySound("MenuPopup", flags));  // stops the first for the second
  ASSERT_TRUE(Eventually([&] { return Starts() == 2; }));
  EXPECT_TRUE(PlaySound("", SND_ASYNC));
  // Once the stop has taken effect, a SND_NOSTOP request succeeds; Eventually allows time for the
  // player to end.
  EXPECT_TRUE(Eventually([&] { return PlaySound("MenuPopup", flags | SND_NOSTOP); }));
}

TEST_F(SoundTest, WithoutASoundFileNothingPlays) {
  EXPECT_FALSE(PlaySound("MenuCommand", SND_ALIAS | SND_ASYNC | SND_NODEFAULT));  // no menu-click file
  EXPECT_FALSE(PlaySound("NoSuchAlias", SND_ALIAS | SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(PlaySound("NoSuchAlias", SND_ALIAS | SND_ASYNC));  // no default sound either
  EXPECT_FALSE(PlaySound(FFolder.File("share/sounds/freedesktop/stereo/menu-popup.oga"), SND_FILENAME));
  // None of the failed requests started a player.
  EXPECT_EQ(Starts(), 0);
}

TEST_F(SoundTest, AReplacedPlayerSeesEveryRequest) {
  std::vector<std::pair<std::string, unsigned>> asked;
  {
    TScopedServices player([&](TServices& Record) {
      Record.SoundPlayer = [&](const std::string& sound, unsigned flags) {
        asked.emplace_back(sound, flags);
        return true;
      };
    });
    PlaySound("MenuPopup", SND_ALIAS | SND_ASYNC | SND_NODEFAULT);
    PlaySound("MenuCommand", SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
  }
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, unsigned>>{
                       {"MenuPopup", SND_ALIAS | SND_ASYNC | SND_NODEFAULT},
                       {"MenuCommand", SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP}}));
  // With the service replaced, the paplay script never runs.
  EXPECT_EQ(Starts(), 0);
}

// A menu plays its alias at every opening: played again, an alias asks
// nothing of the data folders' files while they stay.
TEST_F(SoundTest, AnAliasPlayedAgainLooksNoFileUp) {
  const unsigned flags = SND_ALIAS | SND_ASYNC | SND_NODEFAULT;
  for (const char* alias : {"MenuCommand", "MenuPopup"}) {
    SCOPED_TRACE(alias);
    PlaySound(alias, flags);
    // The count is taken after the first play, so only the repeats are measured.
    const std::size_t lookups = SoundFileLookupCount();
    for (int i = 0; i < 3; ++i) PlaySound(alias, flags);
    EXPECT_EQ(SoundFileLookupCount(), lookups);
  }
}

// The files found are kept for the data folders they were found in.
TEST_F(SoundTest, OtherDataFoldersAreSearchedAgain) {
  const unsigned flags = SND_ALIAS | SND_ASYNC | SND_NODEFAULT;
  std::filesystem::create_directories(FFolder.File("other/sounds/freedesktop/stereo"));
  TTempFolder::Write(FFolder.File("other/sounds/freedesktop/stereo/menu-popup.wav"), "");
  ASSERT_TRUE(PlaySound("MenuPopup", flags));
  ASSERT_TRUE(Eventually([&] { return Starts() == 1; }));
  {
    // Pointing XDG_DATA_DIRS elsewhere finds the wav in the other folder instead of the oga found
    // before.
    TEnvGuard other{"XDG_DATA_DIRS", FFolder.File("other")};
    ASSERT_TRUE(PlaySound("MenuPopup", flags));
    ASSERT_TRUE(Eventually([&] { return Starts() == 2; }));
  }
  // Back on the first folder, its oga plays again.
  ASSERT_TRUE(PlaySound("MenuPopup", flags));
  ASSERT_TRUE(Eventually([&] { return Starts() == 3; }));
  const std::string stereo = "/sounds/freedesktop/stereo/";
  EXPECT_EQ(TTempFolder::Read(FFolder.File("player.log")),
            FFolder.File("share") + stereo + "menu-popup.oga\n" + FFolder.File("other") + stereo + "menu-popup.wav\n" +
                FFolder.File("share") + stereo + "menu-popup.oga\n");
}

// A file found before that has gone since is searched for again.
TEST_F(SoundTest, AFileGoneSinceItWasFoundIsSearchedAgain) {
  const unsigned flags = SND_ALIAS | SND_ASYNC | SND_NODEFAULT;
  const std::string stereo = FFolder.File("share/sounds/freedesktop/stereo/");
  ASSERT_TRUE(PlaySound("MenuPopup", flags));
  ASSERT_TRUE(Eventually([&] { return Starts() == 1; }));
  std::filesystem::remove(stereo + "menu-popup.oga");
  TTempFolder::Write(stereo + "menu-popup.wav", "");
  // The oga found before is gone, so the alias is looked up again and finds the wav.
  ASSERT_TRUE(PlaySound("MenuPopup", flags));
  ASSERT_TRUE(Eventually([&] { return Starts() == 2; }));
  std::filesystem::remove(stereo + "menu-popup.wav");
  // With no file left, the alias fails rather than playing a path that no longer exists.
  EXPECT_FALSE(PlaySound("MenuPopup", flags));
  EXPECT_EQ(TTempFolder::Read(FFolder.File("player.log")),
            stereo + "menu-popup.oga\n" + stereo + "menu-popup.wav\n");
}

}  // namespace
