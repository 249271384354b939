// The fonts matched by a former start, kept in a file: read back only while
// everything fontconfig's answers depend on is unchanged, never from a
// damaged file, and used without starting fontconfig.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/gfx/font_face.h"
#include "platform/gfx/font_loading.h"
#include "platform/gfx/font_match_cache.h"
#include "platform/gfx/text.h"
#include "tests/support/env_guard.h"
#include "tests/support/temp_folder.h"

namespace {

LOGFONT Description(const std::string& Name, bool Bold = false) {
  LOGFONT log;
  log.lfFaceName = Name;
  log.lfHeight = -12;
  log.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
  return log;
}

TFontMatchCache SampleCache(const TTempFolder& Folder) {
  TFontMatchCache cache;
  cache.Environment = {"fontconfig=21401", "LANG=C.UTF-8", "HOME"};
  std::string config = Folder.WriteFile("fonts.conf", "<fontconfig/>");
  std::string face = Folder.WriteFile("face.ttf", "not really a font");
  cache.Sources = {StampOf(config), StampOf(Folder.Path()), StampOf(Folder.File("absent.conf"))};
  cache.Matches[{"Liberation Sans", true, false}] = {{face, 2, "Liberation Sans"}, StampOf(face)};
  cache.Matches[{"Tahoma", false, true}] = {{face, 0, "DejaVu Sans"}, StampOf(face)};
  return cache;
}

void ExpectSame(const TFontMatchCache& A, const TFontMatchCache& B) {
  EXPECT_EQ(A.Environment, B.Environment);
  EXPECT_EQ(A.Sources, B.Sources);
  ASSERT_EQ(A.Matches.size(), B.Matches.size());
  for (const auto& [key, match] : A.Matches) {
    ASSERT_TRUE(B.Matches.count(key));
    const TFontMatch& other = B.Matches.at(key);
    EXPECT_EQ(match.File.Path, other.File.Path);
    EXPECT_EQ(match.File.Index, other.File.Index);
    EXPECT_EQ(match.File.Family, other.File.Family);
    EXPECT_EQ(match.Stamp, other.Stamp);
  }
}

// A modification time other than the file's, as a later write leaves it.
void Touch(const std::string& Path) {
  std::filesystem::last_write_time(Path, std::filesystem::last_write_time(Path) + std::chrono::seconds(5));
}

TEST(FontMatchCache, WhatIsWrittenReadsBackTheSame) {
  TTempFolder folder;
  TFontMatchCache cache = SampleCache(folder);
  std::optional<TFontMatchCache> read = ReadFontMatches(WriteFontMatches(cache));
  ASSERT_TRUE(read);
  ExpectSame(cache, *read);
}

TEST(FontMatchCache, ADamagedFileIsRefusedWhole) {
  TTempFolder folder;
  const std::string text = WriteFontMatches(SampleCache(folder));
  for (size_t length = 0; length < text.size(); ++length)
    EXPECT_FALSE(ReadFontMatches(text.substr(0, length))) << "cut at " << length;
  auto replaced = [&](const std::string& From, const std::string& To) {
    std::string damaged = text;
    damaged.replace(damaged.find(From), From.size(), To);
    return damaged;
  };
  const std::string damaged[] = {
      replaced("matches 1", "matches 2"),            // another format
      replaced("\t1\t0\t", "\t2\t0\t"),              // a flag not 0 or 1
      replaced("\t2\tLiberation", "\t-2\tLiberation"),  // a negative face index
      replaced("\t2\tLiberation", "\tx\tLiberation"),   // not a number
      replaced("match\tTahoma\t0\t1", "match\tLiberation Sans\t1\t0"),  // one request twice
      replaced("source\t", "source\t-1\t"),          // a field too many
      replaced("env\tHOME", "home\tHOME"),           // an unknown record
      replaced("end\t", "end\t1"),                   // a wrong count of records
      text + "env\tX\n",                             // records after the end
      replaced("\n", "\r\n"),                        // the header changed
      text.substr(0, text.size() - 1),               // the last line not ended
  };
  for (const std::string& text : damaged) EXPECT_FALSE(ReadFontMatches(text)) << text;
}

// Each kind of stamp, changed, makes the answers stale.
TEST(FontMatchCache, AnswersHoldOnlyWhileEveryStampAndTheEnvironmentAreUnchanged) {
  struct TCase {
    const char* Change;
    bool Stale;
    std::function<void(const TTempFolder&)> Make;
  };
  const TCase cases[] = {
      {"nothing", false, [](const TTempFolder&) {}},
      {"a configuration file touched", true, [](const TTempFolder& f) { Touch(f.File("fonts.conf")); }},
      {"a configuration file grown", true, [](const TTempFolder& f) { f.WriteFile("fonts.conf", "<fontconfig> </fontconfig>"); }},
      {"a font folder changed", true, [](const TTempFolder& f) { f.WriteFile("new.ttf", ""); }},
      {"an absent file made", true, [](const TTempFolder& f) { f.WriteFile("absent.conf", ""); }},
      {"a matched file gone", true, [](const TTempFolder& f) { std::filesystem::remove(f.File("face.ttf")); }},
  };
  for (const TCase& c : cases) {
    TTempFolder folder;
    TFontMatchCache cache = SampleCache(folder);
    // Folder stamps have a whole second at most on some file systems.
    Touch(folder.Path());
    cache.Sources[1] = StampOf(folder.Path());
    c.Make(folder);
    EXPECT_EQ(FontMatchesCurrent(cache, cache.Environment), !c.Stale) << c.Change;
  }
  TTempFolder folder;
  TFontMatchCache cache = SampleCache(folder);
  EXPECT_FALSE(FontMatchesCurrent(cache, {"fontconfig=21401", "LANG=de_DE.UTF-8", "HOME"}));
}

TEST(FontMatchCache, SavingReplacesTheFileWholeAndFailsQuietlyWhereNothingCanBeWritten) {
  TTempFolder folder, cacheFolder;
  TFontMatchCache cache = SampleCache(folder);
  cache.Environment = FontconfigEnvironment();
  const std::string file = cacheFolder.File("orgchart/font-matches.txt");
  ASSERT_TRUE(SaveFontMatches(file, cache));
  std::optional<TFontMatchCache> loaded = LoadFontMatches(file);
  ASSERT_TRUE(loaded);
  ExpectSame(cache, *loaded);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheFolder.File("orgchart")), {}), 1)
      << "no temporary file left";
  // A folder that is a file cannot be made, whoever runs the test.
  cacheFolder.WriteFile("plain", "");
  EXPECT_FALSE(SaveFontMatches(cacheFolder.File("plain/orgchart/font-matches.txt"), cache));
  cache.Matches[{"Tab\tName", false, false}] = cache.Matches.begin()->second;
  EXPECT_FALSE(SaveFontMatches(file, cache)) << "a name that cannot be written";
}

// Each test runs in a process of its own, so StartLoadingFonts is the
// process's first. A former start is a child process.
void StartOnce(const std::string& File, const std::function<bool()>& Check) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StartLoadingFonts(File);
    _exit(Check() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string FamilyOf(const std::string& Name, bool Bold = false) {
  SetDeterministicFonts(false);
  return TFontFace::ForDescription(Description(Name, Bold))->FamilyName();
}

TEST(FontMatchFile, AStartAfterOneThatMatchedFindsItsFontsWithoutFontconfig) {
  TTempFolder folder;
  const std::string file = folder.File("orgchart/font-matches.txt");
  StartOnce(file, [] { return FamilyOf("Arial") == "Liberation Sans" && FontconfigStarts() == 1; });
  ASSERT_TRUE(LoadFontMatches(file));

  StartLoadingFonts(file);
  EXPECT_EQ(FamilyOf("Arial"), "Liberation Sans");
  EXPECT_EQ(FontconfigStarts(), 0);
  // Something the file does not answer starts fontconfig, and is kept.
  EXPECT_EQ(FamilyOf("Courier New", true), "Liberation Mono");
  EXPECT_EQ(FontconfigStarts(), 1);
  std::optional<TFontMatchCache> kept = LoadFontMatches(file);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->Matches.count({"Liberation Mono", true, false}));
  EXPECT_TRUE(kept->Matches.count({"Liberation Sans", false, false}));
}

// A file whose answers no longer hold, or that does not read, is not used
// and is written anew.
TEST(FontMatchFile, AStaleFileIsAskedAgainAndRewritten) {
  TTempFolder folder;
  const std::string file = folder.File("orgchart/font-matches.txt");
  StartOnce(file, [] { return FamilyOf("Arial") == "Liberation Sans"; });
  std::optional<TFontMatchCache> former = ReadFontMatches(TTempFolder::Read(file));
  ASSERT_TRUE(former);
  // A lie that a changed stamp must keep from being believed.
  for (auto& [key, match] : former->Matches) match.File.Family = "Stale";
  former->Sources.push_back({"/nonexistent-font-folder", 0, 0});
  TTempFolder::Write(file, WriteFontMatches(*former));

  StartLoadingFonts(file);
  EXPECT_EQ(FamilyOf("Arial"), "Liberation Sans");
  EXPECT_EQ(FontconfigStarts(), 1);
  ASSERT_TRUE(LoadFontMatches(file));
  EXPECT_EQ(LoadFontMatches(file)->Matches.at({"Liberation Sans", false, false}).File.Family, "Liberation Sans");
}

TEST(FontMatchFile, ADamagedFileIsAskedAgainAndRewritten) {
  TTempFolder folder;
  const std::string file = folder.WriteFile("font-matches.txt", "orgchart font matches 1\nmatch\tArial\n");
  StartLoadingFonts(file);
  EXPECT_EQ(FamilyOf("Arial"), "Liberation Sans");
  EXPECT_EQ(FontconfigStarts(), 1);
  EXPECT_TRUE(LoadFontMatches(file));
}

TEST(FontMatchFile, AStartWhereNothingCanBeWrittenStillFindsItsFonts) {
  TTempFolder folder;
  folder.WriteFile("plain", "");
  StartLoadingFonts(folder.File("plain/orgchart/font-matches.txt"));
  EXPECT_EQ(FamilyOf("Arial"), "Liberation Sans");
  EXPECT_EQ(FamilyOf("Times New Roman", true), "Liberation Serif");
}

// A configuration of the test's own: its files, its font folder and the
// subfolder scanned are what the kept answers rest on.
TEST(FontMatchFile, TheAnswersRestOnEveryFileAndFolderFontconfigRead) {
  TTempFolder folder, elsewhere;
  std::filesystem::create_directories(folder.File("fonts/sub"));
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder.File("fonts/sub/face.ttf"));
  folder.WriteFile("extra.conf", "<?xml version=\"1.0\"?>\n<fontconfig/>\n");
  const std::string conf = "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + folder.File("fonts") + "</dir><cachedir>" +
                           elsewhere.File("cache") + "</cachedir><include>" + folder.File("extra.conf") +
                           "</include></fontconfig>\n";
  TEnvGuard config("FONTCONFIG_FILE", folder.WriteFile("fonts.conf", conf));
  const std::string file = elsewhere.File("matches/font-matches.txt");
  StartLoadingFonts(file);
  EXPECT_EQ(FamilyOf("Arial"), "DejaVu Sans") << "the only font installed";
  std::optional<TFontMatchCache> kept = LoadFontMatches(file);
  ASSERT_TRUE(kept);
  std::vector<std::string> sources;
  for (const TFileStamp& source : kept->Sources) sources.push_back(source.Path);
  for (const char* read : {"fonts.conf", "extra.conf", "fonts", "fonts/sub"})
    EXPECT_NE(std::find(sources.begin(), sources.end(), folder.File(read)), sources.end()) << read;
  EXPECT_EQ(kept->Matches.at({"DejaVu Sans", false, false}).File.Path, folder.File("fonts/sub/face.ttf"));
  Touch(folder.File("extra.conf"));
  EXPECT_FALSE(LoadFontMatches(file));
}

}  // namespace
