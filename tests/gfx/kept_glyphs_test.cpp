// A start keeps the glyphs it rendered for the next, which draws the same
// text in the same fonts with the same pixels and renders nothing; a file
// that does not hold is rendered anew and rewritten.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/gfx/cache_file.h"
#include "platform/gfx/font_face.h"
#include "platform/gfx/font_loading.h"
#include "platform/gfx/glyph_cache_file.h"
#include "platform/gfx/text.h"
#include "tests/support/temp_folder.h"

namespace {

const std::u32string kText = U"Hello, World \u00e9";

LOGFONT Description(const std::string& Name, int Height, bool Bold = false) {
  LOGFONT log;
  log.lfFaceName = Name;
  log.lfHeight = Height;
  log.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
  return log;
}

// Everything of the text's glyphs drawing reads, in two fonts.
std::string Drawn(const std::u32string& Text) {
  SetDeterministicFonts(false);
  std::string drawn;
  for (const LOGFONT& log : {Description("Arial", -12), Description("Tahoma", 16, true)}) {
    std::shared_ptr<TFontFace> face = TFontFace::ForDescription(log);
    for (char32_t c : Text) {
      const TGlyph& g = face->Glyph(c);
      drawn += std::to_string(g.Advance) + ',' + std::to_string(g.Left) + ',' + std::to_string(g.Top) + ',' +
               std::to_string(g.Width) + 'x' + std::to_string(g.Height) + (g.Whole ? "w" : "g") + ':';
      drawn.append(g.Coverage.begin(), g.Coverage.end());
      for (uint64_t row : g.Ink) drawn += std::to_string(row) + ';';
    }
  }
  return drawn;
}

// Each test runs in a process of its own, so StartLoadingFonts is the
// process's first. A former start is a child process.
void StartOnce(const std::function<bool()>& Start) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(Start() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(KeptGlyphs, AStartAfterOneThatRenderedDrawsTheSameGlyphsWithoutRendering) {
  TTempFolder folder;
  const std::string glyphs = folder.File("orgchart/glyphs.bin");
  const std::string former = folder.File("former.txt");
  StartOnce([&] {
    StartLoadingFonts(folder.File("orgchart/font-matches.txt"), glyphs);
    TTempFolder::Write(former, Drawn(kText));
    return GlyphsRendered() > 0 && SaveNewGlyphs() && !SaveNewGlyphs();
  });
  ASSERT_TRUE(LoadGlyphCache(glyphs));

  StartLoadingFonts(folder.File("orgchart/font-matches.txt"), glyphs);
  EXPECT_EQ(Drawn(kText), TTempFolder::Read(former));
  EXPECT_EQ(GlyphsRendered(), 0);
  EXPECT_FALSE(SaveNewGlyphs()) << "nothing new to keep";
  // A glyph the file lacks is rendered once and kept.
  Drawn(U"Z");
  EXPECT_EQ(GlyphsRendered(), 2) << "one in each font";
  EXPECT_TRUE(SaveNewGlyphs());
  std::optional<TGlyphCache> kept = LoadGlyphCache(glyphs);
  ASSERT_TRUE(kept);
  for (const auto& [key, face] : kept->Faces) EXPECT_TRUE(face.Glyphs.count(U'Z') && face.Glyphs.count(U'H'));
}

// Sizes met once (a zoom) must not make every later start read more.
TEST(KeptGlyphs, ALargeFileKeepsOnlyTheFacesTheStartUsed) {
  TTempFolder folder;
  const std::string font = folder.WriteFile("seldom.ttf", "a font used once");
  TGlyphCache former{GlyphRenderer(), {}};
  TKeptFace& seldom = former.Faces[{font, 0, {300, false, false, false}}];
  seldom.Stamp = StampOf(font);
  for (char32_t c = 0x4E00; c < 0x4E00 + 5000; ++c) seldom.Glyphs[c] = TGlyph{};
  TKeptFace& small = former.Faces[{font, 0, {301, false, false, false}}];
  small.Stamp = StampOf(font);
  small.Glyphs[U'A'] = TGlyph{};
  const std::string glyphs = folder.File("glyphs.bin");
  ASSERT_TRUE(ReplaceCacheFile(glyphs, WriteGlyphCache(former)));

  StartLoadingFonts({}, glyphs);
  Drawn(kText);
  EXPECT_TRUE(SaveNewGlyphs());
  std::optional<TGlyphCache> kept = LoadGlyphCache(glyphs);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Faces.size(), 2u) << "the two faces drawn with";
  for (const auto& [key, face] : kept->Faces) EXPECT_NE(std::get<0>(key), font);
}

TEST(KeptGlyphs, ADamagedFileIsRenderedAnewAndRewritten) {
  TTempFolder folder;
  const std::string glyphs = folder.WriteFile("glyphs.bin", "orgchart glyphs 1\nnot glyphs at all");
  StartLoadingFonts({}, glyphs);
  Drawn(kText);
  EXPECT_GT(GlyphsRendered(), 0);
  EXPECT_TRUE(SaveNewGlyphs());
  EXPECT_TRUE(LoadGlyphCache(glyphs));
}

TEST(KeptGlyphs, WithoutAFileNothingIsKept) {
  StartLoadingFonts();
  Drawn(kText);
  EXPECT_FALSE(SaveNewGlyphs());
}

}  // namespace
