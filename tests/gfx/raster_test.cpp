// Fills, outlines, axis lines and copies through the clip, each checked pixel
// for pixel against what the drawing rules say each pixel becomes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gfx/band_search_count.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/fill_run_count.h"
#include "platform/gfx/dc.h"
#include "tests/gfx/largest_allocation.h"
#include "tests/gfx/library_calls.h"
#include "tests/gfx/surface_dc.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr uint32_t kPen = 0xFF2040C0;
constexpr uint32_t kBrush = 0xFF10C020;

// A different colour at every pixel, so a pixel written twice or taken from
// the wrong place shows.
uint32_t Gradient(int X, int Y) { return 0xFF000000u | uint32_t(X * 4) << 16 | uint32_t(Y * 5) << 8 | uint32_t((X ^ Y) * 3); }

TSurface GradientSurface(int Width, int Height) {
  TSurface s(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) s.SetPixel(x, y, Gradient(x, y));
  return s;
}

struct TClipCase {
  const char* Name;
  TRegion Clip;
};

std::vector<TClipCase> ClipCases() {
  TRegion stairs;
  for (int i = 0; i < 8; ++i) stairs.Union(Rect(i * 7, i * 5, i * 7 + 12, i * 5 + 6));
  return {
      {"whole", TRegion(Rect(0, 0, kWidth, kHeight))},
      {"rectangle", TRegion(Rect(5, 4, 50, 37))},
      {"ring", TRegion(Rect(2, 2, 60, 44)) - TRegion(Rect(12, 10, 40, 30))},
      {"apart", TRegion(Rect(0, 0, 20, 20)) | TRegion(Rect(30, 25, 64, 48)) | TRegion(Rect(40, 0, 41, 48))},
      {"stairs", stairs},
      {"outside", TRegion(Rect(100, 100, 120, 120))},
  };
}

// A drawing call and what it makes of each pixel it covers.
struct TOperation {
  const char* Name;
  std::function<void(HDC)> Draw;
  std::function<bool(int X, int Y)> Covers;
  std::function<uint32_t(int X, int Y, uint32_t Old)> Result;
};

bool InRect(const TRect& R, int X, int Y) { return PtInRect(R, {X, Y}); }
bool OnBorder(const TRect& R, int X, int Y) {
  return InRect(R, X, Y) && (X == R.Left || Y == R.Top || X == R.Right - 1 || Y == R.Bottom - 1);
}

// The pen and brush are kPen and kBrush; Source holds the inverted gradient.
std::vector<TOperation> Operations(HDC Source, HPEN Pen, HBRUSH Brush) {
  auto pen = [Pen, Brush](int Rop) {
    return [=](HDC DC) {
      SelectObject(DC, Pen);
      SelectObject(DC, Brush);
      SetROP2(DC, Rop);
    };
  };
  auto xorPen = [](int, int, uint32_t Old) { return (Old ^ kPen) | 0xFF000000; };
  return {
      {"solid FillRect", [Brush](HDC DC) { FillRect(DC, {3, 2, 70, 29}, Brush); },
       [](int X, int Y) { return InRect({3, 2, 70, 29}, X, Y); }, [](int, int, uint32_t) { return kBrush; }},
      {"InvertRect", [](HDC DC) { InvertRect(DC, {-5, 4, 60, 40}); },
       [](int X, int Y) { return InRect({-5, 4, 60, 40}, X, Y); },
       [](int, int, uint32_t Old) { return ~Old | 0xFF000000; }},
      {"PatBlt PATCOPY",
       [Brush](HDC DC) {
         SelectObject(DC, Brush);
         PatBlt(DC, 30, 50, -34, -44, PATCOPY);
       },
       [](int X, int Y) { return InRect({-4, 6, 30, 50}, X, Y); }, [](int, int, uint32_t) { return kBrush; }},
      {"PatBlt WHITENESS", [](HDC DC) { PatBlt(DC, 8, 1, 30, 40, WHITENESS); },
       [](int X, int Y) { return InRect({8, 1, 38, 41}, X, Y); }, [](int, int, uint32_t) { return 0xFFFFFFFFu; }},
      {"XOR outline",
       [pen](HDC DC) {
         pen(R2_XORPEN)(DC);
         SelectObject(DC, GetStockObject(NULL_BRUSH));
         Rectangle(DC, 2, 3, 40, 30);
       },
       [](int X, int Y) { return OnBorder({2, 3, 40, 30}, X, Y); }, xorPen},
      {"filled rectangle",
       [pen](HDC DC) {
         pen(R2_COPYPEN)(DC);
         Rectangle(DC, 10, 5, 62, 45);
       },
       [](int X, int Y) { return InRect({10, 5, 62, 45}, X, Y); },
       [](int X, int Y, uint32_t) { return OnBorder({10, 5, 62, 45}, X, Y) ? kPen : kBrush; }},
      {"XOR axis lines backwards",
       [pen](HDC DC) {
         pen(R2_XORPEN)(DC);
         MoveToEx(DC, 60, 7, nullptr);
         LineTo(DC, -3, 7);
         MoveToEx(DC, 33, 46, nullptr);
         LineTo(DC, 33, 1);
       },
       [](int X, int Y) { return (Y == 7 && X > -3 && X <= 60) || (X == 33 && Y > 1 && Y <= 46); },
       [](int X, int Y, uint32_t Old) { return X == 33 && Y == 7 ? Old : (Old ^ kPen) | 0xFF000000; }},
      {"SRCCOPY partly outside its source",
       [Source](HDC DC) { BitBlt(DC, -6, 9, 60, 40, Source, 5, -3, SRCCOPY); },
       [](int X, int Y) { return InRect({-6, 9, 54, 49}, X, Y) && InRect({-6 - 5, 9 + 3, -6 - 5 + 40, 9 + 3 + 30}, X, Y); },
       [](int X, int Y, uint32_t) { return ~Gradient(X + 11, Y - 12) | 0xFF000000; }},
  };
}

TEST(Raster, EveryClipShapeGetsExactlyTheCoveredPixels) {
  TMemoryBitmap source(40, 30, 32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) source.Surface().SetPixel(x, y, ~Gradient(x, y) | 0xFF000000);
  HPEN pen = CreatePen(PS_SOLID, 1, ColorRefFromPixel(kPen));
  HBRUSH brush = CreateSolidBrush(ColorRefFromPixel(kBrush));
  for (const TClipCase& clip : ClipCases())
    for (const TOperation& op : Operations(source.DC, pen, brush)) {
      TSurfaceDC target(GradientSurface(kWidth, kHeight));
      HDC dc = target.DC;
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      ObjectOf(region)->Region() = clip.Clip;
      SelectClipRgn(dc, region);
      DeleteObject(region);
      int saved = SaveDC(dc);
      op.Draw(dc);
      RestoreDC(dc, saved);
      int wrong = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          uint32_t old = Gradient(x, y);
          uint32_t expected = clip.Clip.Contains(x, y) && op.Covers(x, y) ? op.Result(x, y, old) : old;
          if (target.Surface.Pixel(x, y) != expected && ++wrong <= 3)
            ADD_FAILURE() << op.Name << " in " << clip.Name << " at " << x << "," << y << ": " << std::hex
                          << target.Surface.Pixel(x, y) << " instead of " << expected;
        }
    }
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Raster, ABlitWithinOneSurfaceMovesTheBlockIntact) {
  // Copies and inverted copies onto an overlapping place, in every direction.
  TPoint moves[] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {4, 5}, {-4, -5}};
  for (DWORD rop : {SRCCOPY, NOTSRCCOPY})
    for (TPoint move : moves) {
      TSurfaceDC target(GradientSurface(kWidth, kHeight));
      BitBlt(target.DC, 10 + move.X, 10 + move.Y, 30, 20, target.DC, 10, 10, rop);
      TRect moved = Bounds(10 + move.X, 10 + move.Y, 30, 20);
      int wrong = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          uint32_t from = Gradient(x - move.X, y - move.Y);
          uint32_t expected = !InRect(moved, x, y) ? Gradient(x, y) : rop == SRCCOPY ? from : ~from | 0xFF000000;
          if (target.Surface.Pixel(x, y) != expected && ++wrong <= 3)
            ADD_FAILURE() << std::hex << rop << std::dec << " by " << move.X << "," << move.Y << " at " << x << ","
                          << y;
        }
    }
}

// A fill's rows are library calls only where they are wide: a frame's
// one-pixel column is plain stores, a wide fill one call a row.
TEST(Raster, NarrowFillsMakeNoLibraryCallPerRow) {
  struct TCase {
    TRect Fill;
    std::size_t WideFills;
  };
  const TCase cases[] = {{{3, 0, 4, 600}, 0}, {{3, 0, 18, 600}, 0}, {{0, 0, 150, 20}, 20}};
  for (const TCase& c : cases) {
    TSurfaceDC paper(150, 600);
    HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x40, 0xC0));
    std::size_t fills;
    {
      TLibraryCalls calls;
      FillRect(paper.DC, c.Fill, brush);
      fills = calls.WideFills();
    }
    DeleteObject(brush);
    EXPECT_EQ(fills, c.WideFills) << c.Fill.Right;
    EXPECT_EQ(paper.Count(0xFF2040C0), c.Fill.Width() * c.Fill.Height()) << c.Fill.Right;
  }
}

// A new window's surface is filled in one wide fill, not pixel by pixel,
// and keeps the part it had.
TEST(Raster, ResizedSurfaceIsFilledInOneWideFill) {
  TSurface surface(10, 10, 0xFF112233);
  std::size_t fills;
  {
    TLibraryCalls calls;
    surface.Resize(150, 400, 0xFF000000);
    fills = calls.WideFills();
  }
  EXPECT_EQ(fills, 1u);
  EXPECT_EQ(surface.Pixel(9, 9), 0xFF112233u);
  EXPECT_EQ(surface.Pixel(10, 9), 0xFF000000u);
  EXPECT_EQ(surface.Pixel(149, 399), 0xFF000000u);
}

// A line is clipped pixel by pixel: through a clip of one rectangle that
// costs no search of the clip's bands, through one with a hole it still
// leaves the hole alone.
TEST(Raster, LinesThroughOneRectangleSearchNoBands) {
  struct TCase {
    bool Hole;
    int Pixels;
  } cases[] = {{false, 40}, {true, 30}};
  for (const TCase& c : cases) {
    TSurfaceDC paper(60, 60);
    IntersectClipRect(paper.DC, 10, 0, 50, 60);
    if (c.Hole) ExcludeClipRect(paper.DC, 20, 0, 30, 60);
    MoveToEx(paper.DC, 0, 0, nullptr);
    std::size_t before = BandSearchCount();
    LineTo(paper.DC, 60, 60);
    std::size_t searches = BandSearchCount() - before;
    EXPECT_EQ(paper.Count(0xFF000000), c.Pixels) << c.Hole;
    if (!c.Hole) EXPECT_EQ(searches, 0u);
    else EXPECT_GT(searches, 0u);
  }
}

// The fill count a painter's tests read: one for each rectangle a brush
// fills, a frame's four sides included, clipped away or not.
TEST(Raster, BrushFillsAreCountedARectangleEach) {
  TSurfaceDC paper(40, 40);
  HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x40, 0xC0));
  auto fillsOf = [&](auto Draw) {
    std::size_t before = BrushFillCount();
    Draw();
    return BrushFillCount() - before;
  };
  EXPECT_EQ(fillsOf([&] { FillRect(paper.DC, {2, 2, 10, 10}, brush); }), 1u);
  EXPECT_EQ(fillsOf([&] { FrameRect(paper.DC, {2, 2, 10, 10}, brush); }), 4u);
  EXPECT_EQ(fillsOf([&] { FillRect(paper.DC, {50, 50, 60, 60}, brush); }), 1u);
  DeleteObject(brush);
}

// A part narrower than a row fill is worth (a one-pixel column, a text
// cell) is stored in place, one run however tall, and shows what filling
// it row by row shows: through a clip with holes and at the surface's
// edges; a wide part is a run a row, and an inversion mixes with what is
// there and still goes row by row.
TEST(Raster, ANarrowPartIsOneRunWithTheSamePixels) {
  struct TCase {
    TRect Column;
    bool Invert;
    std::size_t Runs;
  } cases[] = {
      // One run for each band of the clip the column crosses.
      {{5, 0, 6, 48}, false, 3},  // the holes leave three
      {{0, -4, 1, 60}, false, 4},  // past the top and the bottom
      {{63, 10, 64, 11}, false, 1},
      {{20, 3, 21, 40}, false, 5},
      {{5, 0, 6, 48}, true, 48 - 6},
      {{10, 0, 17, 48}, false, 5},  // a text cell's width, beside the holes
      {{2, 28, 9, 35}, false, 4},   // split by the lower hole
      {{16, 40, 48, 44}, false, 4},  // wide: a run a row
  };
  const uint32_t ink = 0xFFC04020;
  for (const TCase& c : cases) {
    TSurfaceDC paper(GradientSurface(kWidth, kHeight));
    ExcludeClipRect(paper.DC, 0, 10, 8, 13);
    ExcludeClipRect(paper.DC, 4, 30, 6, 33);
    HBRUSH brush = CreateSolidBrush(RGB(0xC0, 0x40, 0x20));
    std::size_t before = FillRunCount();
    if (c.Invert) InvertRect(paper.DC, c.Column);
    else FillRect(paper.DC, c.Column, brush);
    EXPECT_EQ(FillRunCount() - before, c.Runs) << c.Column.Left << " invert " << c.Invert;
    DeleteObject(brush);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        bool hole = (x < 8 && y >= 10 && y < 13) || (x >= 4 && x < 6 && y >= 30 && y < 33);
        uint32_t was = Gradient(x, y);
        uint32_t expected = hole || !PtInRect(c.Column, {x, y}) ? was : c.Invert ? ~was | 0xFF000000 : ink;
        ASSERT_EQ(paper.Surface.Pixel(x, y), expected) << x << "," << y << " invert " << c.Invert;
      }
  }
}

// A clip change combines the DC's clip in place and works the clip in
// effect out of it and the visible area alone: the clip is not copied on
// the way. Painters change the clip a few times a paint.
TEST(Raster, AClipChangeCombinesTheClipWithoutCopies) {
  TSurfaceDC paper(200, 200);
  HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x40, 0xC0));
  for (int i = 0; i < 20; ++i) ExcludeClipRect(paper.DC, i * 10, i * 10, i * 10 + 5, i * 10 + 5);
  FillRect(paper.DC, {0, 0, 1, 1}, brush);
  std::size_t allocations;
  {
    TLargestAllocation allocation;
    ExcludeClipRect(paper.DC, 102, 3, 106, 7);
    TRect box;
    GetClipBox(paper.DC, &box);
    allocations = allocation.Count();
  }
  FillRect(paper.DC, {0, 0, 200, 200}, brush);
  DeleteObject(brush);
  EXPECT_LE(allocations, 3u);
  EXPECT_EQ(paper.Count(0xFF2040C0), 200 * 200 - 20 * 25 - 16);
}

}  // namespace
