// Blits, masks, pattern brushes and clipping.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "platform/gfx/blit_preparation_count.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/region_combine_count.h"
#include "platform/gfx/surface.h"
#include "tests/gfx/surface_dc.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

TEST(Blit, TernaryOperationsOnOnePixel) {
  // Pattern red, source blue, destination white: each code against its formula.
  struct TCase {
    DWORD Rop;
    uint32_t Expected;
  } cases[] = {
      {SRCCOPY, kBlue},
      {SRCAND, kBlue & kWhite},
      {SRCPAINT, kBlue | kWhite},
      {SRCINVERT, 0xFFFFFF00},
      {SRCERASE, kBlack},
      {NOTSRCCOPY, 0xFFFFFF00},
      {NOTSRCERASE, kBlack},
      {MERGECOPY, 0xFF000000},
      {MERGEPAINT, kWhite},
      {PATCOPY, kRed},
      {PATPAINT, kWhite},
      {PATINVERT, 0xFF00FFFF},
      {DSTINVERT, kBlack},
      {BLACKNESS, kBlack},
      {WHITENESS, kWhite},
      {0x00E20746, 0xFFFFFF00},  // S ? P : D per bit
  };
  for (const TCase& c : cases) {
    TMemoryBitmap dst(1, 1, 32), src(1, 1, 32);
    dst.Surface().FillAll(kWhite);
    src.Surface().FillAll(kBlue);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dst.DC, brush);
    BitBlt(dst.DC, 0, 0, 1, 1, src.DC, 0, 0, c.Rop);
    EXPECT_EQ(dst.Surface().Pixel(0, 0), c.Expected) << std::hex << c.Rop;
    SelectObject(dst.DC, old);
    DeleteObject(brush);
  }
}

// A transfer prepares the brush only for an operation that paints with it,
// and the colours of a conversion only between monochrome and colour.
TEST(Blit, OnlyWhatTheOperationUsesIsPrepared) {
  struct TCase {
    DWORD Rop;
    int SourceBits;
    std::size_t Preparations;
  } cases[] = {
      {SRCCOPY, 32, 0}, {SRCAND, 32, 0}, {BLACKNESS, 32, 0}, {PATCOPY, 32, 1},
      {MERGECOPY, 32, 1}, {SRCCOPY, 1, 1}, {MERGECOPY, 1, 2},
  };
  for (const TCase& c : cases) {
    TMemoryBitmap dst(4, 4, 32), src(4, 4, c.SourceBits);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dst.DC, brush);
    std::size_t before = BlitPreparationCount();
    BitBlt(dst.DC, 0, 0, 4, 4, src.DC, 0, 0, c.Rop);
    EXPECT_EQ(BlitPreparationCount() - before, c.Preparations) << std::hex << c.Rop << " from " << c.SourceBits;
    SelectObject(dst.DC, old);
    DeleteObject(brush);
  }
}

TEST(Blit, E20746PaintsTheBrushThroughAMonochromeMask) {
  // The brush lands where the mask has 1-bits; the rest stays.
  TMemoryBitmap dst(4, 1, 32), mask(4, 1, 1);
  dst.Surface().FillAll(kWhite);
  uint32_t bits[] = {kBlack, kWhite, kBlack, kWhite};
  for (int x = 0; x < 4; ++x) mask.Surface().SetPixel(x, 0, bits[x]);
  SetTextColor(dst.DC, 0x000000);
  SetBkColor(dst.DC, 0xFFFFFF);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dst.DC, brush);
  BitBlt(dst.DC, 0, 0, 4, 1, mask.DC, 0, 0, 0x00E20746);
  EXPECT_EQ(dst.Surface().Pixel(0, 0), kWhite);
  EXPECT_EQ(dst.Surface().Pixel(1, 0), kBlue);
  EXPECT_EQ(dst.Surface().Pixel(2, 0), kWhite);
  EXPECT_EQ(dst.Surface().Pixel(3, 0), kBlue);
  SelectObject(dst.DC, old);
  DeleteObject(brush);
}

TEST(Blit, MonochromeConversions) {
  // Colour to mono: the source's background colour becomes 1 (white).
  TMemoryBitmap colour(2, 1, 32), mono(2, 1, 1);
  colour.Surface().SetPixel(0, 0, kRed);
  colour.Surface().SetPixel(1, 0, kBlue);
  SetBkColor(colour.DC, RGB(255, 0, 0));
  BitBlt(mono.DC, 0, 0, 2, 1, colour.DC, 0, 0, SRCCOPY);
  EXPECT_EQ(mono.Surface().Pixel(0, 0), kWhite);
  EXPECT_EQ(mono.Surface().Pixel(1, 0), kBlack);
  // Mono to colour: 0-bits take the text colour, 1-bits the background colour.
  TMemoryBitmap out(2, 1, 32);
  SetTextColor(out.DC, RGB(0, 0, 255));
  SetBkColor(out.DC, RGB(0, 255, 0));
  BitBlt(out.DC, 0, 0, 2, 1, mono.DC, 0, 0, SRCCOPY);
  EXPECT_EQ(out.Surface().Pixel(0, 0), 0xFF00FF00);
  EXPECT_EQ(out.Surface().Pixel(1, 0), kBlue);
}

TEST(Blit, StretchWithNegativeExtentMirrors) {
  TMemoryBitmap src(3, 1, 32), dst(3, 1, 32);
  uint32_t colours[] = {kRed, kWhite, kBlue};
  for (int x = 0; x < 3; ++x) src.Surface().SetPixel(x, 0, colours[x]);
  StretchBlt(dst.DC, 3, 0, -3, 1, src.DC, 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(dst.Surface().Pixel(0, 0), kBlue);
  EXPECT_EQ(dst.Surface().Pixel(2, 0), kRed);
  TMemoryBitmap big(6, 2, 32);
  StretchBlt(big.DC, 0, 0, 6, 2, src.DC, 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(big.Surface().Pixel(1, 1), kRed);
  EXPECT_EQ(big.Surface().Pixel(5, 0), kBlue);
}

TEST(Blit, SourceOutsideTheBitmapIsNotRead) {
  TMemoryBitmap src(2, 2, 32), dst(4, 4, 32);
  src.Surface().FillAll(kRed);
  dst.Surface().FillAll(kWhite);
  BitBlt(dst.DC, 0, 0, 4, 4, src.DC, -1, -1, SRCCOPY);
  EXPECT_EQ(dst.Surface().Pixel(0, 0), kWhite);
  EXPECT_EQ(dst.Surface().Pixel(1, 1), kRed);
  EXPECT_EQ(dst.Surface().Pixel(3, 3), kWhite);
}

TEST(Blit, MaskBltChoosesForegroundOrBackground) {
  TMemoryBitmap src(2, 1, 32), dst(2, 1, 32), mask(2, 1, 1);
  src.Surface().FillAll(kBlue);
  dst.Surface().FillAll(kWhite);
  mask.Surface().SetPixel(0, 0, kWhite);
  MaskBlt(dst.DC, 0, 0, 2, 1, src.DC, 0, 0, mask.Bitmap, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029));
  EXPECT_EQ(dst.Surface().Pixel(0, 0), kBlue);
  EXPECT_EQ(dst.Surface().Pixel(1, 0), kWhite);
}

TEST(Blit, TransparentBltSkipsTheKeyColour) {
  TMemoryBitmap src(2, 1, 32), dst(2, 1, 32);
  src.Surface().SetPixel(0, 0, 0xFFFF00FF);
  src.Surface().SetPixel(1, 0, kBlue);
  dst.Surface().FillAll(kWhite);
  TransparentBlt(dst.DC, 0, 0, 2, 1, src.DC, 0, 0, 2, 1, RGB(255, 0, 255));
  EXPECT_EQ(dst.Surface().Pixel(0, 0), kWhite);
  EXPECT_EQ(dst.Surface().Pixel(1, 0), kBlue);
}

TEST(PatternBrush, ColouredFromTheDCAndAlignedAcrossFills) {
  // A one-bit checkerboard: 0-bits in the text colour, 1-bits in the background.
  uint16_t rows[8];
  for (int y = 0; y < 8; ++y) rows[y] = (y % 2 ? 0x55 : 0xAA);
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pattern);
  TSurface s(16, 4, kWhite);
  HDC dc = CreateSurfaceDC(&s);
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkColor(dc, RGB(0, 0, 255));
  FillRect(dc, {0, 0, 5, 4}, brush);
  FillRect(dc, {5, 0, 16, 4}, brush);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(s.Pixel(x, y), (x + y) % 2 == 0 ? kBlue : kRed) << x << "," << y;
  // Moving the brush origin by one shifts the pattern.
  SetBrushOrgEx(dc, 1, 0, nullptr);
  FillRect(dc, {0, 0, 2, 1}, brush);
  EXPECT_EQ(s.Pixel(0, 0), kRed);
  DeleteDC(dc);
  DeleteObject(brush);
  DeleteObject(pattern);
}

TEST(Clipping, ExcludeClipRectLeavesAHole) {
  TSurface s(10, 10, kWhite);
  HDC dc = CreateSurfaceDC(&s);
  ExcludeClipRect(dc, 2, 2, 5, 5);
  FillRect(dc, {0, 0, 10, 10}, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.Pixel(1, 1), kBlack);
  EXPECT_EQ(s.Pixel(2, 2), kWhite);
  EXPECT_EQ(s.Pixel(4, 4), kWhite);
  EXPECT_EQ(s.Pixel(5, 5), kBlack);
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, saved), 1);
  EXPECT_FALSE(PtInRegion(saved, 3, 3));
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(GetClipRgn(dc, saved), 0);
  DeleteObject(saved);
  DeleteDC(dc);
}

// A rectangle excluded from the clip is cut where the clip stands, before
// and after the clip in effect is worked out: no region is combined and the
// clip in effect is not worked out again. The pixels are those the region
// path gives, on a child window's DC (device origin, system clip with a hole,
// viewport origin), with a clip of its own and without.
TEST(Clipping, ExcludeClipRectCutsTheClipInPlace) {
  const TRect cuts[] = {{2, 2, 5, 5}, {-3, 4, 20, 6}, {6, 0, 7, 30}, {0, 9, 3, 10}, {2, 2, 3, 3}};
  for (bool ownClip : {false, true}) {
    TSurface viaCuts(18, 18, kWhite), viaRegions(18, 18, kWhite);
    auto open = [&](TSurface& S) {
      HDC dc = CreateSurfaceDC(&S, {3, 2}, TRegion(Rect(3, 2, 16, 17)) - TRegion(Rect(8, 8, 10, 10)));
      SetViewportOrgEx(dc, 1, 1, nullptr);
      if (ownClip) IntersectClipRect(dc, 0, 0, 9, 12);
      return dc;
    };
    HDC cut = open(viaCuts), combined = open(viaRegions);
    for (std::size_t i = 0; i < std::size(cuts); ++i) {
      const TRect& r = cuts[i];
      // A colour a step, so the pixels show each step's clip.
      HBRUSH brush = CreateSolidBrush(RGB(int(40 * i), 0, 0));
      std::size_t before = RegionCombineCount();
      ExcludeClipRect(cut, r.Left, r.Top, r.Right, r.Bottom);
      FillRect(cut, {-5, -5, 30, 30}, brush);
      if (i > 0) {
        EXPECT_EQ(RegionCombineCount(), before) << i;
      }
      HRGN device = CreateRectRgn(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
      ExtSelectClipRgn(combined, device, RGN_DIFF);
      DeleteObject(device);
      FillRect(combined, {-5, -5, 30, 30}, brush);
      DeleteObject(brush);
      EXPECT_EQ(viaCuts, viaRegions) << ownClip << " " << i;
    }
    TRect box, expected;
    GetClipBox(cut, &box);
    GetClipBox(combined, &expected);
    EXPECT_EQ(box, expected);
    DeleteDC(cut);
    DeleteDC(combined);
  }
}

TEST(Clipping, SystemClipAndDeviceOriginOfAChildWindow) {
  // A child whose client origin is (4, 3) in its top-level surface, visible
  // only in (4, 3)-(8, 6).
  TSurface s(12, 12, kWhite);
  HDC dc = CreateSurfaceDC(&s, {4, 3}, TRegion(Rect(4, 3, 8, 6)));
  FillRect(dc, {-10, -10, 50, 50}, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  TRect box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box, Rect(0, 0, 4, 3));
  EXPECT_EQ(s.Pixel(4, 3), kBlack);
  EXPECT_EQ(s.Pixel(8, 3), kWhite);
  EXPECT_EQ(s.Pixel(3, 3), kWhite);
  EXPECT_EQ(ObjectOf(dc)->DirtyRect(), Rect(4, 3, 8, 6));
  IntersectClipRect(dc, 1, 1, 10, 10);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, Rect(1, 1, 4, 3));
  DeleteDC(dc);
}

TEST(Regions, CombineAndCanonicalForm) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(r, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(r, 12, 12));
  EXPECT_FALSE(PtInRegion(r, 12, 2));
  EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), SIMPLEREGION);
  TRect box;
  GetRgnBox(r, &box);
  EXPECT_EQ(box, Rect(5, 5, 10, 10));
  EXPECT_EQ(CombineRgn(r, a, a, RGN_DIFF), NULLREGION);
  // Two halves make the same region as the whole.
  TRegion halves = TRegion(Rect(0, 0, 5, 10)) | TRegion(Rect(5, 0, 10, 10));
  EXPECT_TRUE(halves == TRegion(Rect(0, 0, 10, 10)));
  TRegion ring = TRegion(Rect(0, 0, 10, 10)) - TRegion(Rect(2, 2, 8, 8));
  EXPECT_EQ(ring.Rects().size(), 4u);
  EXPECT_TRUE(ring.ContainsRect(Rect(0, 0, 10, 2)));
  EXPECT_FALSE(ring.ContainsRect(Rect(0, 0, 10, 3)));
  for (HRGN h : {a, b, r}) DeleteObject(h);
}

// A window sized from or to no width (or no height) keeps what overlaps: nothing.
TEST(Surface, ResizingFromOrToAnEmptySideKeepsOnlyTheFill) {
  for (auto [from, to] : {std::pair{TSize{0, 5}, TSize{4, 3}}, std::pair{TSize{4, 3}, TSize{0, 5}},
                          std::pair{TSize{3, 0}, TSize{2, 2}}}) {
    TSurface surface(from.cx, from.cy, kRed);
    surface.Resize(to.cx, to.cy, kBlue);
    EXPECT_EQ(surface, TSurface(to.cx, to.cy, kBlue));
  }
}

}  // namespace
