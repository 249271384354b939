// Regions against a pixel model: every combination leaves the same pixels
// as combining the pixels one by one, in the one banded form, with the
// right bounding box, and the row queries agree with it.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <random>
#include <thread>
#include <vector>

#include "platform/gfx/region.h"
#include "tests/gfx/largest_allocation.h"

namespace {

constexpr int Side = 24;
using TPixels = std::bitset<Side * Side>;

TPixels PixelsOf(const TRegion& R) {
  TPixels p;
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) p[y * Side + x] = R.Contains(x, y);
  return p;
}

TPixels PixelsOf(const TRect& R) {
  TPixels p;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) p[y * Side + x] = true;
  return p;
}

// Bands sorted and apart, runs sorted and apart within a band, and no two
// touching bands with the same runs.
void ExpectBanded(const TRegion& R) {
  const auto& rects = R.Rects();
  std::size_t band = 0;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const TRect& r = rects[i];
    ASSERT_FALSE(IsRectEmpty(r));
    if (i == band) continue;
    if (r.Top == rects[band].Top) {
      ASSERT_EQ(r.Bottom, rects[band].Bottom);
      ASSERT_GT(r.Left, rects[i - 1].Right);
      continue;
    }
    ASSERT_GE(r.Top, rects[i - 1].Bottom);
    if (r.Top == rects[i - 1].Bottom) {
      std::size_t next = i;
      while (next < rects.size() && rects[next].Top == r.Top) ++next;
      bool same = next - i == i - band;
      for (std::size_t k = 0; same && k < i - band; ++k)
        same = rects[band + k].Left == rects[i + k].Left && rects[band + k].Right == rects[i + k].Right;
      ASSERT_FALSE(same) << "touching bands with the same runs at row " << r.Top;
    }
    band = i;
  }
}

TRect BoxOf(const TPixels& P) {
  TRect box;
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x)
      if (P[y * Side + x]) UnionRect(box, box, Rect(x, y, x + 1, y + 1));
  return box;
}

TRegion RandomRegion(std::mt19937& Random, int Rects) {
  std::uniform_int_distribution<int> coordinate(0, Side);
  TRegion r;
  for (int i = 0; i < Rects; ++i) {
    int a = coordinate(Random), b = coordinate(Random), c = coordinate(Random), d = coordinate(Random);
    r.Union(Rect(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)));
  }
  return r;
}

TEST(Region, EveryCombinationMatchesThePixelModel) {
  std::mt19937 random(53);
  for (int round = 0; round < 400; ++round) {
    TRegion a = RandomRegion(random, 1 + round % 6), b = RandomRegion(random, 1 + round % 4);
    TRegion cut = RandomRegion(random, 1);
    TPixels pa = PixelsOf(a), pb = PixelsOf(b);
    const std::array<std::pair<TRegion, TPixels>, 5> cases{{
        {a | b, pa | pb},
        {a & b, pa & pb},
        {a - b, pa & ~pb},
        {a ^ b, pa ^ pb},
        {a - b - cut, pa & ~pb & ~PixelsOf(cut)},
    }};
    for (const auto& [region, pixels] : cases) {
      ASSERT_EQ(PixelsOf(region), pixels) << "round " << round;
      ExpectBanded(region);
      ASSERT_EQ(region.BoundingBox(), BoxOf(pixels)) << "round " << round;
      ASSERT_EQ(region == TRegion(), pixels.none());
    }
  }
}

TEST(Region, CombiningWithItselfAndWithNothing) {
  TRegion ring = TRegion(Rect(0, 0, 10, 10)) - TRegion(Rect(2, 2, 8, 8));
  TRegion r = ring;
  r.Subtract(r);
  EXPECT_TRUE(r.Empty());
  r = ring;
  r.Union(r);
  EXPECT_EQ(r, ring);
  r.Union(TRegion());
  EXPECT_EQ(r, ring);
  r.Intersect(Rect(-5, -5, 20, 20));
  EXPECT_EQ(r, ring);
  r.Intersect(Rect(20, 20, 30, 30));
  EXPECT_TRUE(r.Empty());
  EXPECT_EQ(r.BoundingBox(), TRect());
}

// Taking cells out of a view one by one, as a grid of painted cells does,
// keeps the same form as taking them all out at once.
TEST(Region, CellsTakenOutOneByOneLeaveTheirCorners) {
  TRegion view(Rect(0, 0, 20, 12)), cells;
  for (int y = 0; y < 12; y += 4)
    for (int x = 0; x < 20; x += 5) {
      TRegion cell = TRegion(Rect(x, y, x + 4, y + 3)) | TRegion(Rect(x + 1, y + 1, x + 5, y + 4));
      view.Subtract(cell);
      cells.Union(cell);
    }
  EXPECT_EQ(view, TRegion(Rect(0, 0, 20, 12)) - cells);
  EXPECT_EQ(PixelsOf(view).count(), 2u * 12);
  ExpectBanded(view);
  EXPECT_TRUE(view.Contains(4, 0));
  EXPECT_TRUE(view.Contains(0, 3));
  EXPECT_FALSE(view.Contains(1, 3));
  EXPECT_TRUE(view.Intersects(Rect(0, 3, 1, 4)));
  EXPECT_FALSE(view.Intersects(Rect(1, 1, 4, 3)));
}

// An update region a grid of shadowed cells is taken out of, cell by cell:
// its own rectangles grow by doubling, and no cell costs an allocation of
// its own.
TEST(Region, CellsTakenOutOfAViewAllocateOnlyAsTheRegionGrows) {
  constexpr int CellWidth = 80, CellHeight = 20, Cells = (1280 / CellWidth) * (800 / CellHeight);
  std::vector<TRegion> cells;
  for (int y = 0; y < 800; y += CellHeight)
    for (int x = 0; x < 1280; x += CellWidth)
      cells.push_back(TRegion(Rect(x + 1, y + 1, x + 77, y + 17)) | TRegion(Rect(x + 3, y + 3, x + 79, y + 19)));
  TRegion warm(Rect(0, 0, 1280, 800));
  for (const TRegion& cell : cells) warm.Subtract(cell);
  TRegion view(Rect(0, 0, 1280, 800));
  std::size_t allocations;
  {
    TLargestAllocation allocation;
    for (const TRegion& cell : cells) view.Subtract(cell);
    allocations = allocation.Count();
  }
  EXPECT_EQ(view, warm);
  EXPECT_LT(allocations, std::size_t(Cells / 8));
}

// A cut of one run of a wide row changes that run alone: no copy of the
// row is built. A fresh thread, so no buffer kept from earlier cuts hides one.
TEST(Region, CuttingOneRunOfAWideRowCopiesNothing) {
  constexpr int Runs = 4096;
  TRegion comb(Rect(0, 0, 2 * Runs, 4)), expected;
  for (int x = 1; x < 2 * Runs; x += 2) comb.Subtract(Rect(x, 0, x + 1, 4));
  expected = comb;
  expected.Subtract(Rect(200, 0, 202, 4));
  std::size_t bytes = 0;
  std::thread([&comb, &bytes] {
    TLargestAllocation allocation;
    comb.Subtract(Rect(200, 0, 201, 4));
    comb.Subtract(Rect(201, 0, 202, 4));
    bytes = allocation.Bytes();
  }).join();
  EXPECT_EQ(comb, expected);
  EXPECT_EQ(comb.Rects().size(), std::size_t(Runs - 1));
  EXPECT_LT(bytes, 64 * sizeof(TRect));
}

TEST(Region, RowSpansComeFromTheRowsBand) {
  std::mt19937 random(7);
  TRegion r = RandomRegion(random, 8);
  for (int y = -1; y <= Side; ++y) {
    TPixels row;
    r.ForEachSpan(y, [&](int l, int rt) { row |= PixelsOf(Rect(l, 0, rt, 1)); });
    for (int x = 0; x < Side; ++x) ASSERT_EQ(bool(row[x]), r.Contains(x, y)) << x << "," << y;
  }
}

// Whether a rectangle lies in the region is read off the bands, with no
// region made: it agrees with the pixels and allocates nothing.
TEST(Region, HoldingARectangleAgreesWithThePixelsAndAllocatesNothing) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(0, Side);
  for (int round = 0; round < 300; ++round) {
    TRegion r = RandomRegion(random, 1 + round % 5);
    int a = coordinate(random), b = coordinate(random), c = coordinate(random), d = coordinate(random);
    TRect rect = Rect(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d));
    bool held = false;
    std::size_t allocations = 0;
    {
      TLargestAllocation counted;
      held = r.ContainsRect(rect);
      allocations = counted.Count();
    }
    ASSERT_EQ(held, (PixelsOf(rect) & ~PixelsOf(r)).none()) << "round " << round;
    ASSERT_EQ(allocations, 0u);
  }
}

}  // namespace

// A window freed while its thread ends combines regions after the thread's
// own objects are gone: it must still get the right region.
TEST(Region, CombinesWhileItsThreadEnds) {
  TRegion late;
  std::thread([&late] {
    struct TAtThreadEnd {
      TRegion& Result;
      ~TAtThreadEnd() {
        Result = TRegion(TRect{0, 0, 10, 10});
        Result.Union(TRect{5, 5, 20, 20});
        Result.Subtract(TRect{2, 2, 4, 4});
      }
    };
    // Made before the first combination, so it is destroyed after what that
    // combination keeps for the thread.
    thread_local TAtThreadEnd atEnd{late};
    TRegion first(TRect{0, 0, 4, 4});
    first.Union(TRect{2, 2, 8, 8});
  }).join();
  TRegion expected(TRect{0, 0, 10, 10});
  expected.Union(TRect{5, 5, 20, 20});
  expected.Subtract(TRect{2, 2, 4, 4});
  EXPECT_EQ(late.Rects(), expected.Rects());
}
