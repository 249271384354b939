// Font faces: descriptions remembered without reopening, a bounded number
// kept alive, and characters the face lacks taken from a font that has them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/gfx/font_config.h"
#include "platform/gfx/font_face.h"
#include "platform/gfx/font_loading.h"
#include "platform/gfx/text.h"
#include "tests/gfx/surface_dc.h"

namespace {

// Lacked by DejaVu Sans, the face every name resolves to in the
// deterministic mode; DejaVu Sans Mono (fonts-dejavu-core) has it.
constexpr char32_t kApl = U'\u2336';
constexpr const char* kAplText = "\u2336";
// Unassigned, so no installed font draws it: the missing-glyph box.
constexpr char32_t kUnassigned = U'\u0378';
constexpr const char* kUnassignedText = "\u0378";

LOGFONT Description(const std::string& Name, int Height) {
  LOGFONT log;
  log.lfFaceName = Name;
  log.lfHeight = Height;
  return log;
}

LOGFONT Bold(LOGFONT Log) {
  Log.lfWeight = FW_BOLD;
  return Log;
}

class FontFaceTest : public ::testing::Test {
protected:
  void SetUp() override { SetDeterministicFonts(true); }
  void TearDown() override { SetDeterministicFonts(true); }
};

TEST_F(FontFaceTest, AKnownDescriptionAnswersTheSameFaceAfterItsFontsAreGone) {
  std::weak_ptr<TFontFace> first = TFontFace::ForDescription(Description("Tahoma", -13));
  ASSERT_FALSE(first.expired()) << "kept alive with no font holding it";
  EXPECT_EQ(TFontFace::ForDescription(Description("Tahoma", -13)), first.lock());
}

// Every name resolves to one file in the deterministic mode: a second
// description of a face already open shares it, and a new size of it shares
// the open file, without opening the file.
TEST_F(FontFaceTest, ADescriptionOfAnOpenFaceOpensNoFile) {
  std::shared_ptr<TFontFace> first = TFontFace::ForDescription(Description("Segoe UI", -57));
  const int opened = FontFilesOpened();
  std::shared_ptr<TFontFace> second = TFontFace::ForDescription(Description("Terminal", -57));
  EXPECT_EQ(second, first);
  EXPECT_EQ(FontFilesOpened(), opened);
  std::shared_ptr<TFontFace> larger = TFontFace::ForDescription(Description("Fixedsys", -58));
  EXPECT_NE(larger, first);
  EXPECT_EQ(larger->PixelSize(), 58);
  EXPECT_EQ(FontFilesOpened(), opened) << "a new size of an open file";
  std::shared_ptr<TFontFace> bold = TFontFace::ForDescription(Bold(Description("Fixedsys", -58)));
  EXPECT_EQ(FontFilesOpened(), opened + 1) << "another file";
}

// Faces sharing a file each draw at their own size, whichever drew last.
TEST_F(FontFaceTest, FacesSharingAFileDrawAtTheirOwnSizes) {
  std::shared_ptr<TFontFace> small = TFontFace::ForDescription(Description("Tahoma", -11));
  std::shared_ptr<TFontFace> large = TFontFace::ForDescription(Description("Tahoma", -40));
  for (char32_t c : U"MWgq") {
    EXPECT_LT(small->Glyph(c).Height, 14) << char(c);
    EXPECT_GT(large->Glyph(c).Height, 20) << char(c);
  }
  EXPECT_LT(small->Metrics().Ascent, large->Metrics().Ascent / 2);
}

TEST_F(FontFaceTest, OnlyTheRecentFacesAreKeptAlive) {
  std::weak_ptr<TFontFace> oldest = TFontFace::ForDescription(Description("Verdana", -201));
  for (int height = -202; height > -302; --height) TFontFace::ForDescription(Description("Verdana", height));
  EXPECT_TRUE(oldest.expired());
}

// Dropping a face changes which size of its shared file FreeType draws at,
// so it waits while another thread draws under the fonts' lock.
TEST_F(FontFaceTest, DroppingAFaceWaitsForTheFontsLock) {
  std::shared_ptr<TFontFace> face = TFontFace::ForDescription(Description("Tahoma", -23));
  std::weak_ptr<TFontFace> watched = face;
  for (int height = -402; height > -502; --height) TFontFace::ForDescription(Description("Verdana", height));
  std::atomic<bool> dropped{false};
  std::unique_lock drawing(FontLock());
  std::thread dropper([&] {
    face.reset();
    dropped = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(dropped);
  drawing.unlock();
  dropper.join();
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(watched.expired()) << "the drop was the last holder";
}

TEST_F(FontFaceTest, SwitchingTheDeterministicModeForgetsTheFacesOfTheOtherMode) {
  EXPECT_EQ(TFontFace::ForDescription(Description("Arial", -11))->FamilyName(), "DejaVu Sans");
  SetDeterministicFonts(false);
  EXPECT_EQ(TFontFace::ForDescription(Description("Arial", -11))->FamilyName(), "Liberation Sans");
}

TEST_F(FontFaceTest, AMissingCharacterComesFromAFontThatHasIt) {
  struct TCase {
    bool Deterministic;
    const char* Name;
    char32_t Char;
  };
  // Liberation Sans lacks the black star; DejaVu Sans has it.
  const TCase cases[] = {{true, "MS Sans Serif", kApl}, {false, "Arial", U'\u2605'}};
  for (const TCase& c : cases) {
    SetDeterministicFonts(c.Deterministic);
    std::shared_ptr<TFontFace> face = TFontFace::ForDescription(Description(c.Name, -16));
    const TGlyph& box = face->Glyph(kUnassigned);
    const TGlyph& drawn = face->Glyph(c.Char);
    EXPECT_GT(drawn.Advance, 0) << c.Name;
    EXPECT_TRUE(drawn.Width != box.Width || drawn.Height != box.Height || drawn.Coverage != box.Coverage) << c.Name;
    EXPECT_EQ(face->Glyph(U'\t').Coverage, box.Coverage) << "control characters stay boxes";
  }
}

// The program starts reading the fonts' configuration on its thread and goes
// on at once: the first face asked for waits for it, and finds the installed
// fonts. Each test runs in a process of its own, so this one is the first.
TEST(FontLoading, AFaceAskedForWhileTheFontsLoadFindsTheInstalledFonts) {
  StartLoadingFonts();
  SetDeterministicFonts(false);
  EXPECT_EQ(TFontFace::ForDescription(Description("Arial", -12))->FamilyName(), "Liberation Sans");
  SetDeterministicFonts(true);
}

// Draws Text black on white and answers the first and last columns it touched.
std::pair<int, int> InkColumns(TSurfaceDC& Paper, std::string_view Text) {
  Paper.Surface.FillAll(0xFFFFFFFF);
  TextOut(Paper.DC, 10, 10, Text);
  TRect ink = Paper.Painted();
  return {ink.Left, ink.Right - 1};
}

TEST_F(FontFaceTest, TextWithAFallbackCharacterMeasuresAsItIsDrawn) {
  TSurfaceDC paper(120, 40);
  HDC dc = paper.DC;
  HFONT font = CreateFontIndirect(Description("MS Sans Serif", -16));
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);

  std::string text = std::string("a") + kAplText + "a";
  TSize whole, a, apl;
  GetTextExtentPoint32(dc, text, whole);
  GetTextExtentPoint32(dc, "a", a);
  GetTextExtentPoint32(dc, kAplText, apl);
  EXPECT_EQ(whole.cx, 2 * a.cx + apl.cx);
  TRect calc{0, 0, 0, 0};
  DrawText(dc, text, calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(calc.Width(), whole.cx);

  auto [first, last] = InkColumns(paper, text);
  EXPECT_GE(first, 10);
  EXPECT_LT(last, 10 + whole.cx);
  auto [aFirst, aLast] = InkColumns(paper, "a");
  EXPECT_EQ(first, aFirst);
  EXPECT_EQ(last, aLast + a.cx + apl.cx) << "the last a follows the fallback character's advance";

  SelectObject(dc, old);
  DeleteObject(font);
}

TEST_F(FontFaceTest, AFallbackCharacterIsDrawnUnlikeTheMissingGlyphBox) {
  TSurfaceDC fallback(40, 40), box(40, 40);
  HFONT font = CreateFontIndirect(Description("MS Sans Serif", -16));
  for (auto [paper, text] : {std::pair{&fallback, kAplText}, std::pair{&box, kUnassignedText}}) {
    HGDIOBJ old = SelectObject(paper->DC, font);
    TextOut(paper->DC, 5, 5, text);
    SelectObject(paper->DC, old);
  }
  DeleteObject(font);
  EXPECT_FALSE(IsRectEmpty(fallback.Painted()));
  EXPECT_FALSE(fallback.Surface == box.Surface);
}

}  // namespace
