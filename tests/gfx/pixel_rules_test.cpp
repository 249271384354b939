// Pixel-exact checks of the platform's drawing rules on small surfaces.
#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "tests/gfx/surface_dc.h"

namespace {

// A TSurfaceDC surface starts white, and the default pen and the black stock objects paint kBlack.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// Right and bottom are exclusive: columns 2 to 5 and rows 3 to 7 give 4 by 5 pixels.
TEST(PixelRules, FillRectLeavesOutRightAndBottom) {
  TSurfaceDC t;
  FillRect(t.DC, {2, 3, 6, 8}, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(t.Painted(), Rect(2, 3, 6, 8));
  EXPECT_EQ(t.Count(kBlack), 4 * 5);
}

// The side columns hold 4 pixels each, 2 of them shared with the top and bottom rows, which leaves
// 2 each in the sum.
TEST(PixelRules, OnePixelPenRectangle) {
  TSurfaceDC t;
  SelectObject(t.DC, GetStockObject(NULL_BRUSH));
  Rectangle(t.DC, 2, 2, 7, 6);
  EXPECT_EQ(t.Painted(), Rect(2, 2, 7, 6));
  // The outline only: 5 + 5 + 2 + 2 pixels.
  EXPECT_EQ(t.Count(kBlack), 14);
  EXPECT_EQ(t.Surface.Pixel(3, 3), kWhite);
}

// The outline at 4 and 11 spreads one pixel to each side, painting 3 to 12, hence Rect(3, 3, 13,
// 13). Pixel 5 is the pen's inner edge and 6 the brush. The black pen is selected again before the
// pen is deleted.
TEST(PixelRules, ThreePixelPenIsCentredOnTheOutline) {
  TSurfaceDC t;
  HPEN pen = CreatePen(PS_SOLID, 3, 0);
  SelectObject(t.DC, pen);
  SelectObject(t.DC, GetStockObject(WHITE_BRUSH));
  Rectangle(t.DC, 4, 4, 12, 12);
  EXPECT_EQ(t.Painted(), Rect(3, 3, 13, 13));
  EXPECT_EQ(t.Surface.Pixel(5, 5), kBlack);
  EXPECT_EQ(t.Surface.Pixel(6, 6), kWhite);
  EXPECT_EQ(t.Surface.Pixel(10, 10), kBlack);
  EXPECT_EQ(t.Surface.Pixel(9, 9), kWhite);
  SelectObject(t.DC, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

// Without a pen the fill drops the right and bottom pixel: 2 to 8 fills 2 to 6.
TEST(PixelRules, NullPenShapesAreOnePixelSmaller) {
  TSurfaceDC t;
  SelectObject(t.DC, GetStockObject(NULL_PEN));
  SelectObject(t.DC, GetStockObject(BLACK_BRUSH));
  Rectangle(t.DC, 2, 2, 8, 8);
  EXPECT_EQ(t.Painted(), Rect(2, 2, 7, 7));
}

// The ellipse touches each side of its box, yet the box's corner pixel stays white; (13,11) is its
// centre.
TEST(PixelRules, FilledEllipseExtent) {
  TSurfaceDC t(32, 32);
  SelectObject(t.DC, GetStockObject(BLACK_BRUSH));
  Ellipse(t.DC, 3, 5, 23, 17);
  EXPECT_EQ(t.Painted(), Rect(3, 5, 23, 17));
  EXPECT_EQ(t.Surface.Pixel(3, 5), kWhite);  // corners stay out
  EXPECT_EQ(t.Surface.Pixel(13, 11), kBlack);
}

// The last point is left out: 1 to 6 paints x 1 to 5 on row 1, and the diagonal from 0,0 paints 4
// pixels, stopping short of (4,4).
TEST(PixelRules, LineLeavesOutItsEndPoint) {
  TSurfaceDC t;
  MoveToEx(t.DC, 1, 1, nullptr);
  LineTo(t.DC, 6, 1);
  EXPECT_EQ(t.Painted(), Rect(1, 1, 6, 2));
  TSurfaceDC d;
  MoveToEx(d.DC, 0, 0, nullptr);
  LineTo(d.DC, 4, 4);
  EXPECT_EQ(d.Count(kBlack), 4);
  EXPECT_EQ(d.Surface.Pixel(4, 4), kWhite);
}

// NOTXOR gives the complement of pen XOR pixel, so applying it twice to the same pixels returns
// each pixel. The gradient makes every pixel differ, and the first pass must change something.
TEST(PixelRules, DottedNotXorLineDrawnTwiceRestoresTheSurface) {
  TSurfaceDC t(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) t.Surface.SetPixel(x, y, 0xFF000000 | (x * 6) << 8 | y * 12);
  TSurface before = t.Surface;
  HPEN pen = CreatePen(PS_DOT, 1, 0);
  SelectObject(t.DC, pen);
  SelectObject(t.DC, GetStockObject(NULL_BRUSH));
  SetROP2(t.DC, R2_NOTXORPEN);
  for (int pass = 0; pass < 2; ++pass) {
    MoveToEx(t.DC, 1, 2, nullptr);
    LineTo(t.DC, 37, 15);
    Rectangle(t.DC, 3, 3, 30, 18);
    if (pass == 0) {
      EXPECT_FALSE(t.Surface == before);
    }
  }
  EXPECT_TRUE(t.Surface == before);
  SelectObject(t.DC, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

// The dot pattern runs three pixels on and three off, and in transparent mode the gaps keep the
// paper.
TEST(PixelRules, DotPenLeavesGapsInTransparentMode) {
  TSurfaceDC t(20, 4);
  HPEN pen = CreatePen(PS_DOT, 1, 0);
  SelectObject(t.DC, pen);
  SetBkMode(t.DC, TRANSPARENT);
  MoveToEx(t.DC, 0, 1, nullptr);
  LineTo(t.DC, 12, 1);
  std::string row;
  for (int x = 0; x < 12; ++x) row += t.Surface.Pixel(x, 1) == kBlack ? '#' : '.';
  EXPECT_EQ(row, "###...###...");
  SelectObject(t.DC, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

// Deleting the selected pen still leaves it drawing red; selecting the black pen releases it.
TEST(PixelRules, DeletingASelectedPenWaitsForItsRelease) {
  TSurfaceDC t;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(t.DC, pen);
  DeleteObject(pen);
  MoveToEx(t.DC, 0, 0, nullptr);
  LineTo(t.DC, 3, 0);
  EXPECT_EQ(t.Surface.Pixel(1, 0), 0xFFFF0000);
  SelectObject(t.DC, GetStockObject(BLACK_PEN));
}

// (20,8) lies in the top point of the star, which is filled in both modes.
TEST(PixelRules, PolygonAlternateAndWinding) {
  // A five-pointed star: its centre is a hole in alternate mode only.
  TPoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  for (int mode : {ALTERNATE, WINDING}) {
    TSurfaceDC t(40, 40);
    SelectObject(t.DC, GetStockObject(NULL_PEN));
    SelectObject(t.DC, GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(t.DC, mode);
    Polygon(t.DC, star, 5);
    EXPECT_EQ(t.Surface.Pixel(20, 20), mode == WINDING ? kBlack : kWhite) << mode;
    EXPECT_EQ(t.Surface.Pixel(20, 8), kBlack);
  }
}

// A logical point moves by the viewport origin less the window origin: (2,1) lands on (5,5), so
// the 2 by 2 fill covers 5 to 6. GetPixel takes logical coordinates and reads black as 0.
TEST(PixelRules, ViewportAndWindowOriginsMoveDrawing) {
  TSurfaceDC t;
  SetViewportOrgEx(t.DC, 5, 5, nullptr);
  SetWindowOrgEx(t.DC, 2, 1, nullptr);
  FillRect(t.DC, {2, 1, 4, 3}, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(t.Painted(), Rect(5, 5, 7, 7));
  EXPECT_EQ(GetPixel(t.DC, 2, 1), 0u);
}

// Only the outline changes, so the inside stays white, and a second call over the same rectangle
// restores every pixel.
TEST(PixelRules, DrawFocusRectTwiceErases) {
  TSurfaceDC t;
  TSurface before = t.Surface;
  DrawFocusRect(t.DC, {2, 2, 10, 9});
  EXPECT_EQ(t.Painted(), Rect(2, 2, 10, 9));
  EXPECT_EQ(t.Surface.Pixel(5, 5), kWhite);
  DrawFocusRect(t.DC, {2, 2, 10, 9});
  EXPECT_TRUE(t.Surface == before);
}

// Restoring to the first saved level drops it and the later save too, so text colour, ROP2 and
// clip return to their starting values, the clip being the whole 16 by 16 surface. No saved state
// is left, so restoring the last one with -1 then fails.
TEST(PixelRules, SaveAndRestoreDC) {
  TSurfaceDC t;
  int saved = SaveDC(t.DC);
  SetTextColor(t.DC, RGB(1, 2, 3));
  SetROP2(t.DC, R2_XORPEN);
  IntersectClipRect(t.DC, 0, 0, 2, 2);
  SaveDC(t.DC);
  SetTextColor(t.DC, RGB(4, 5, 6));
  EXPECT_TRUE(RestoreDC(t.DC, saved));
  EXPECT_EQ(GetTextColor(t.DC), 0u);
  EXPECT_EQ(GetROP2(t.DC), R2_COPYPEN);
  TRect box;
  GetClipBox(t.DC, &box);
  EXPECT_EQ(box, Rect(0, 0, 16, 16));
  EXPECT_FALSE(RestoreDC(t.DC, -1));
}

}  // namespace
