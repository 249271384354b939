// The drawing routines shared by the editors: the cell-text decision
// table and pixels, the checkerboard, dithering and popup placement.

#include <gtest/gtest.h>

#include "editors/framework/drawing.h"
#include "paint_fixture.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"

// Which output a cell text takes: ExtTextOut unless prefixes, word breaks
// or an ellipsis of a text that does not fit one line ask for DrawText.
struct PathCase {
  const char* Name;
  unsigned Flags;
  // Widths of 40 and 10 fit the 50-pixel rectangle passed below, and 60 does not.
  int TextWidth;
  // Whether the text holds a line feed.
  bool LineBreak;
  bool TooWide;
  bool ViaDrawText;
};

class CellTextPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(CellTextPathTest, ChoosesItsOutput) {
  const PathCase& c = GetParam();
  TCellTextPath path = ChooseCellTextPath(c.Flags, c.TextWidth, 50, c.LineBreak);
  EXPECT_EQ(path.TooWide, c.TooWide) << c.Name;
  EXPECT_EQ(path.ViaDrawText, c.ViaDrawText) << c.Name;
}

// An end or path ellipsis switches to DrawText only when the text is too wide or holds a line
// feed; without an ellipsis, a line feed stays on ExtTextOut. Prefix and word-break modes always
// use DrawText and report TooWide even at width 10. Centring a text that is too wide stays on
// ExtTextOut.
INSTANTIATE_TEST_SUITE_P(
    Flags, CellTextPathTest,
    ::testing::Values(PathCase{"fits", 0, 40, false, false, false},
                      PathCase{"too wide, no ellipsis", 0, 60, false, true, false},
                      PathCase{"too wide, end ellipsis", ctEndEllipsis, 60, false, true, true},
                      PathCase{"too wide, path ellipsis", ctPathEllipsis, 60, false, true, true},
                      PathCase{"fits, end ellipsis", ctEndEllipsis, 40, false, false, false},
                      PathCase{"line feed, no ellipsis stays one line", 0, 40, true, false, false},
                      PathCase{"line feed, end ellipsis", ctEndEllipsis, 40, true, false, true},
                      PathCase{"prefix, fits", ctPrefix, 10, false, true, true},
                      PathCase{"word break mode, fits", ctWordBreak, 10, false, true, true},
                      PathCase{"word bit in an unknown line mode", ctWordBreak | ctVCenter, 60, false, true, true},
                      PathCase{"unknown line mode, fits with a line feed", ctWordBreak | ctVCenter, 10, true, false,
                               true},
                      PathCase{"centred, too wide", ctVCenter | ctCenter, 60, false, true, false}));

class CellTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The former setting is saved, then deterministic fonts are switched on so the pixel checks do
    // not depend on the machine's fonts; TearDown restores it.
    FFonts = DeterministicFonts();
    SetDeterministicFonts(true);
    Brush = CreateSolidBrush(0x00FF00);
    Font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
  }
  void TearDown() override {
    DeleteObject(Brush);
    SetDeterministicFonts(FFonts);
  }
  // The colour arguments give a white background and black text, the opaque test shows the first
  // one fills the cell. The fill brush is green.
  int Draw(TPaintSurface& S, std::string_view Text, unsigned Flags, TRect Cell, TRect TextRect, int* Height = nullptr) {
    return DrawCellText(S.DC(), Text, int(Text.size()), Cell, TextRect, Flags, Brush, Font, 0xFFFFFF, 0x000000,
                        Height);
  }

  HBRUSH Brush = nullptr;
  HFONT Font = nullptr;

private:
  bool FFonts = false;
};

TEST_F(CellTextTest, AWideLineFillsTheStripRightOfItsRectangleOnlyWhenAskedTo) {
  TPaintSurface s(120, 20);
  // The text rectangle ends at 60 and the cell at 100. With ctTransparent, the strip between them
  // at x 80 stays white; without it, the strip takes the green brush.
  Draw(s, "A rather long text for the cell", ctTransparent, Rect(0, 0, 100, 20), Rect(2, 0, 60, 20));
  EXPECT_EQ(s.At(80, 10), 0xFFFFFFu) << "no fill: the strip stays as it was";
  Draw(s, "A rather long text for the cell", 0, Rect(0, 0, 100, 20), Rect(2, 0, 60, 20));
  EXPECT_EQ(s.At(80, 10), 0x00FF00u) << "the strip takes the brush";
  EXPECT_EQ(s.At(105, 10), 0xFFFFFFu) << "nothing outside the cell";
}

TEST_F(CellTextTest, AnOpaqueLineFillsItsCellWithTheBackground) {
  TPaintSurface s(120, 20);
  FillRect(s.DC(), Rect(0, 0, 120, 20), Brush);
  // The background colour is red and fills the whole cell, including the corner outside the text
  // rectangle, but stops at the cell's right edge, 100.
  DrawCellText(s.DC(), "ab", 2, Rect(0, 0, 100, 20), Rect(2, 0, 98, 20), 0, Brush, Font, 0x0000FF, 0, nullptr);
  EXPECT_EQ(s.At(95, 18), 0x0000FFu);
  EXPECT_EQ(s.At(0, 0), 0x0000FFu);
  EXPECT_EQ(s.At(105, 10), 0x00FF00u);
}

TEST_F(CellTextTest, MeasuringKeepsTheCellsMarginsAndDrawsNothing) {
  TPaintSurface s(120, 60);
  int height = 0;
  int needed = Draw(s, "one two three four five six", ctMeasure | ctWordBreak, Rect(0, 0, 60, 20), Rect(2, 2, 58, 18),
                    &height);
  TEXTMETRIC metrics;
  HGDIOBJ former = SelectObject(s.DC(), Font);
  GetTextMetrics(s.DC(), metrics);
  SelectObject(s.DC(), former);
  // The height is written once for a single line, even when the measured text wraps onto several.
  EXPECT_EQ(height, metrics.tmHeight) << "the one-line height is stored before the paths part";
  EXPECT_GT(needed, 20) << "several lines need a taller cell";
  // The text rectangle is inset 2 at top and bottom, so the needed height is 4 plus a whole number
  // of lines.
  EXPECT_EQ((needed - 4) % metrics.tmHeight, 0) << "margins of 4 around whole lines";
  EXPECT_EQ(s.At(10, 10), 0xFFFFFFu);
  EXPECT_EQ(Draw(s, "ab", ctMeasure, Rect(0, 0, 60, 20), Rect(2, 2, 58, 18)), 4 + metrics.tmHeight);
}

TEST_F(CellTextTest, AHuggingFocusRectangleNeedsText) {
  TPaintSurface s(120, 20);
  // With ctFocusHugsText and no text, no focus rectangle is drawn, so pixel (1, 1) stays white.
  Draw(s, "", ctFocusRect | ctFocusHugsText | ctTransparent, Rect(0, 0, 100, 20), Rect(2, 2, 98, 18));
  EXPECT_EQ(s.At(1, 1), 0xFFFFFFu);
  // Without the hug, the focus rectangle follows the text rectangle grown by one pixel, which
  // reaches (1, 1).
  Draw(s, "", ctFocusRect | ctTransparent, Rect(0, 0, 100, 20), Rect(2, 2, 98, 18));
  EXPECT_NE(s.At(1, 1), 0xFFFFFFu) << "the whole text rectangle, inflated by one";
}

// The text's own rectangle is the one its measure gives, at the text
// rectangle's left whatever the alignment.
TEST_F(CellTextTest, AHuggingFocusRectangleStandsWhereTheTextIsMeasured) {
  // For centred and right alignment alike, the hugging rectangle starts at x 9. That is the text
  // rectangle's left edge, 10, minus the one-pixel inflation.
  for (unsigned align : {unsigned(ctCenter), unsigned(ctRight)}) {
    TPaintSurface s(120, 20);
    Draw(s, "ab", ctPrefix | ctFocusRect | ctFocusHugsText | ctTransparent | align, Rect(0, 0, 100, 20),
         Rect(10, 2, 90, 18));
    auto marked = [&](int X) {
      for (int y = 0; y < 20; ++y)
        if (s.At(X, y) != 0xFFFFFFu) return true;
      return false;
    };
    EXPECT_TRUE(marked(9)) << "the left edge, inflated by one: " << align;
  }
}

TEST(Checkerboard, SameParityPixelsTakeTheTextColour) {
  TPaintSurface s(8, 8);
  SetTextColor(s.DC(), 0x0000FF);
  SetBkColor(s.DC(), 0x00FF00);
  FillRect(s.DC(), Rect(0, 0, 8, 8), CheckerboardBrush());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(s.At(x, y), (x + y) % 2 == 0 ? 0x0000FFu : 0x00FF00u) << x << "," << y;
}

TEST(Checkerboard, DitheringTintsEveryOtherPixelAndKeepsTheRest) {
  TPaintSurface s(12, 8);
  HBRUSH red = CreateSolidBrush(0x0000FF);
  FillRect(s.DC(), Rect(0, 0, 12, 8), red);
  DeleteObject(red);
  SetTextColor(s.DC(), 0x123456);
  DitherRectWithColor(s.DC(), Rect(3, 1, 9, 6), 0xFF0000);
  // The pattern follows the DC's origin, wherever the rectangle starts.
  EXPECT_EQ(s.At(3, 1), 0xFF0000u);
  EXPECT_EQ(s.At(4, 1), 0x0000FFu) << "odd parity keeps the red";
  EXPECT_EQ(s.At(3, 2), 0x0000FFu);
  EXPECT_EQ(s.At(8, 5), 0x0000FFu);
  EXPECT_EQ(s.At(2, 2), 0x0000FFu) << "outside the rectangle";
  EXPECT_EQ(GetTextColor(s.DC()), 0x123456u) << "the colours are put back";
}

TEST(ShadowStrips, FillTheBottomAndRightEdges) {
  TPaintSurface s(20, 20);
  HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
  // The strips are 2 pixels wide along the bottom and right of the 2 to 12 rectangle, so (2, 11)
  // and (11, 2) turn black while the inside point (9, 9) stays white.
  PaintShadowStrips(s.DC(), Rect(2, 2, 12, 12), 2, black);
  EXPECT_EQ(s.At(2, 11), 0u);
  EXPECT_EQ(s.At(11, 2), 0u);
  EXPECT_EQ(s.At(9, 9), 0xFFFFFFu);
}

TEST(ImageListColors, NoneAndDefaultHaveTheirOwnValues) {
  // clNone and clDefault map to their image-list constants, a plain RGB value passes through, and
  // a system colour resolves through GetSysColor.
  EXPECT_EQ(ColorToImageListColor(clNone), CLR_NONE);
  EXPECT_EQ(ColorToImageListColor(clDefault), CLR_DEFAULT);
  EXPECT_EQ(ColorToImageListColor(0x123456), 0x123456u);
  EXPECT_EQ(ColorToImageListColor(clBtnFace), GetSysColor(COLOR_BTNFACE));
}

// Two monitors side by side, each with a task bar at the bottom; popups of
// 200 x 150 under an editor 20 high.
struct PlacementCase {
  const char* Name;
  // The proposed top-left corner, the popup width, and the expected corner after fitting.
  TPoint Proposed;
  int Width;
  TPoint Placed;
};

class PopupPlacementTest : public ::testing::TestWithParam<PlacementCase> {
protected:
  void SetUp() override {
    // Each monitor's work area stops at 740, so anything below that counts as task bar; TearDown
    // shuts the window system down again.
    THeadlessBackend& headless = THeadlessBackend::Install({2048, 768});
    headless.SetMonitors({{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 740), true},
                          {Rect(1024, 0, 2048, 768), Rect(1024, 0, 2048, 740), false}});
  }
  void TearDown() override { DoneWindowSystem(); }
};

TEST_P(PopupPlacementTest, KeepsThePopupInTheWorkArea) {
  const PlacementCase& c = GetParam();
  TPoint p = c.Proposed;
  // The popup is 150 high and the editor 20, so opening above moves the top up by 170.
  FitPopupToWorkArea(p, c.Width, 150, 20);
  EXPECT_EQ(p, c.Placed) << c.Name;
}

// 900 + 200 overruns 1024, so the popup moves to 1024 - 200 = 824. On the second monitor it moves
// to 2048 - 200 = 1848. At 1000 the popup stays on the first monitor, at 824. A width of 1100
// aligns the right edge, giving -76. At y 650, 800 passes 740, so the popup opens above: 650 - 20
// - 150 = 480.
INSTANTIATE_TEST_SUITE_P(
    Edges, PopupPlacementTest,
    ::testing::Values(PlacementCase{"inside", {100, 100}, 200, {100, 100}},
                      PlacementCase{"left edge", {-30, 100}, 200, {0, 100}},
                      PlacementCase{"right edge", {900, 100}, 200, {824, 100}},
                      PlacementCase{"right edge of the second monitor", {1950, 100}, 200, {1848, 100}},
                      PlacementCase{"left edge of the second monitor", {1000, 100}, 200, {824, 100}},
                      PlacementCase{"wider than the work area", {10, 100}, 1100, {-76, 100}},
                      PlacementCase{"bottom edge: opens above", {100, 650}, 200, {100, 480}},
                      PlacementCase{"bottom edge, more room below", {100, 120}, 200, {100, 120}},
                      PlacementCase{"too tall both ways: above only with more room there", {100, 100}, 200,
                                    {100, 100}}));

TEST(PopupPlacement, ATallPopupOpensAboveWhenThereIsMoreRoomThereAndMayLeaveTheTop) {
  THeadlessBackend& headless = THeadlessBackend::Install({1024, 768});
  headless.SetMonitors({{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 740), true}});
  TPoint p{100, 500};
  // Below there are 740 - 500 = 240 pixels, and above there are 500 - 20 = 480. The larger room
  // above wins, giving 500 - 20 - 600 = -120, past the top of the screen.
  FitPopupToWorkArea(p, 200, 600, 20);
  EXPECT_EQ(p, (TPoint{100, -120}));
  DoneWindowSystem();
}
