// DrawBarGlyph probed pixel by pixel: the transparent copy, the flat
// lightening, the raised look over its shadow, graying, the emboss of a
// disabled glyph and the inverted copy on a black face.
#include <gtest/gtest.h>

#include "bars/glyph.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/pixel_call_count.h"
#include "tests/support/headless_app.h"

namespace {

// The glyph's background colour; Draw passes clFuchsia as the colour to leave out, so the
// transparent checks only pass when the two are the same colour.
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Ink = RGB(100, 50, 0);
constexpr COLORREF Face = RGB(192, 192, 192);
// The target's fill before each draw; any pixel still this colour was left alone, so it marks what
// lies beyond the cell rect (10, 10)-(22, 22).
constexpr COLORREF Outside = RGB(0, 128, 0);
// The glyph's 2 x 2 block of ink stands at (2, 2) of a 6 x 6 picture, whose
// place in the target is (13, 13).
constexpr TPoint Ink0{15, 15};
// The glyph's top-left pixel, which is background colour in the bitmap, so after a transparent
// copy it must show the face brush.
constexpr TPoint Transparent{13, 13};

class GlyphTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Glyph.reset(new TBitmap);
    Glyph->SetSize(6, 6);
    Glyph->Canvas()->Brush()->SetColor(Magenta);
    Glyph->Canvas()->FillRect(Rect(0, 0, 6, 6));
    Glyph->Canvas()->Brush()->SetColor(Ink);
    // The ink covers pixels 2 and 3 on both axes, so after the 3-pixel offset of the glyph rect it
    // lands on (15, 15)-(16, 16) in the target.
    Glyph->Canvas()->FillRect(Rect(2, 2, 4, 4));
    Target.reset(new TBitmap);
    Target->SetSize(30, 30);
    ClearTarget();
  }

  void ClearTarget() {
    Target->Canvas()->Brush()->SetColor(Outside);
    Target->Canvas()->FillRect(Rect(0, 0, 30, 30));
  }

  void TearDown() override {
    // OnABlackFaceTheGlyphGoesInInverted changes COLOR_BTNFACE, and this puts it back so later
    // tests see the usual face colour.
    ResetSysColors();
    HeadlessAppTest::TearDown();
  }

  // The cell (10, 10)-(22, 22) is filled with the face brush and the 6 x 6 glyph goes at (13, 13);
  // the bitmap is passed only when no image list is given.
  void Draw(const TqvBarGlyphState& State, TCustomImageList* Images = nullptr) {
    HBRUSH face = CreateSolidBrush(Face);
    DrawBarGlyph(Target->Canvas()->Handle(), face, Rect(10, 10, 22, 22), Rect(13, 13, 19, 19), clFuchsia, State, 0,
                 Images, Images ? nullptr : Glyph.get());
    // A brush is made for each draw and deleted once the call has returned.
    DeleteObject(face);
  }

  // ColorToRGB turns the canvas colour into a plain RGB value so it compares directly with the RGB
  // constants.
  COLORREF At(TPoint P) { return ColorToRGB(Target->Canvas()->Pixels(P.X, P.Y)); }

  TOwned<TBitmap> Glyph;
  TOwned<TBitmap> Target;
};

// Each case probes the ink's top-left pixel (15, 15), its bottom-right pixel (16, 16) and the
// pixel just past the block, (17, 17). Lightened 147 is about 30% of the way from Ink's 100 to 255
// (100 + 0.3 × 155 ≈ 147). Grayed 50 matches the mean of Ink's channels, (100 + 50 + 0) / 3. In
// the raised and embossed cases (17, 17) shows shadow or highlight, so those looks reach one pixel
// past the ink block.
TEST_F(GlyphTest, EachLookPutsTheInkWhereItBelongs) {
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  struct Case {
    const char* Look;
    TqvBarGlyphState State;
    COLORREF AtInk, AtNextDiagonal, TwoFurther;
  };
  const Case cases[] = {
      {"plain", {}, Ink, Ink, Face},
      {"flat at rest: lightened", {.Flat = true}, RGB(147, 112, 77), RGB(147, 112, 77), Face},
      {"flat and down: as it is", {.Down = true, .Flat = true}, Ink, Ink, Face},
      {"grayed", {.Grayed = true}, RGB(50, 50, 50), RGB(50, 50, 50), Face},
      {"flat and hot: raised over its shadow", {.Selected = true, .Flat = true}, Ink, shadow, shadow},
      {"flat, hot and pressed: in place", {.Pressed = true, .Selected = true, .Flat = true}, Ink, Ink, Face},
      {"disabled: embossed", {.Enabled = false}, shadow, shadow, highlight},
      {"disabled and flat: no highlight", {.Flat = true, .Enabled = false}, shadow, shadow, Face},
  };
  for (const Case& c : cases) {
    ClearTarget();
    Draw(c.State);
    EXPECT_EQ(At(Ink0), c.AtInk) << c.Look;
    EXPECT_EQ(At({16, 16}), c.AtNextDiagonal) << c.Look;
    EXPECT_EQ(At({17, 17}), c.TwoFurther) << c.Look;
    EXPECT_EQ(At(Transparent), Face) << c.Look << ": the transparent colour shows the cell";
    EXPECT_EQ(At({10, 10}), Face) << c.Look;
    // (9, 9) lies one pixel outside the cell, so it shows whether the draw stays within the cell
    // rect.
    EXPECT_EQ(At({9, 9}), Outside) << c.Look << ": nothing outside the cell";
  }
}

// A toolbar paints many flat glyphs: lightening or graying one works on its
// pixels, not through a call a pixel.
TEST_F(GlyphTest, RecolouringAGlyphCostsNoCallAPixel) {
  // Lightening and graying are the two looks that recolour each pixel of the glyph.
  for (const TqvBarGlyphState& state : {TqvBarGlyphState{.Flat = true}, TqvBarGlyphState{.Grayed = true}}) {
    std::size_t before = PixelCallCount();
    Draw(state);
    // The draw must take fewer pixel calls than the glyph's 36 pixels, so per-pixel access would
    // fail this check.
    EXPECT_LT(PixelCallCount() - before, 6u * 6u);
  }
}

TEST_F(GlyphTest, OnABlackFaceTheGlyphGoesInInverted) {
  SetSysColor(COLOR_BTNFACE, clBlack);
  Draw({});
  // Each channel is 255 minus Ink's channel: 255 - 100 = 155, 255 - 50 = 205 and 255 - 0 = 255.
  EXPECT_EQ(At(Ink0), RGB(155, 205, 255));
  EXPECT_EQ(At(Transparent), Face);
  ClearTarget();
  Draw({.Selected = true});
  EXPECT_EQ(At(Ink0), Ink) << "a hot glyph keeps its colours";
}

TEST_F(GlyphTest, AnImageListsImageIsDrawnOnItsBackgroundColour) {
  TOwned<TImageList> images(new TImageList(nullptr));
  images->SetWidth(6);
  images->SetHeight(6);
  // AddMasked with Magenta builds the mask from the glyph's background, so the image list's image
  // keeps a transparent surround.
  images->AddMasked(Glyph.get(), Magenta);
  Draw({}, images.get());
  EXPECT_EQ(At(Ink0), Ink);
  EXPECT_EQ(At(Transparent), Face);
  // A disabled image from the list is drawn in the shadow colour, as a disabled bitmap is.
  Draw({.Enabled = false}, images.get());
  EXPECT_EQ(At(Ink0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(At(Transparent), Face);
}

}  // namespace
