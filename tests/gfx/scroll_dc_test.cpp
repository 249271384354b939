// Scrolling a DC's pixels: what moves, what the clip keeps, what is uncovered.
#include <gtest/gtest.h>

#include "platform/gfx/dc.h"

namespace {

// A 10x4 surface whose column x has colour x.
struct TColumns {
  TSurface Surface{10, 4};
  HDC DC;
  TColumns() {
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 10; ++x) Surface.ScanLine(y)[x] = 0xFF000000u | uint32_t(x);
    DC = CreateSurfaceDC(&Surface);
  }
  ~TColumns() { DeleteDC(DC); }
  std::vector<int> Row(int Y) const {
    std::vector<int> row;
    for (int x = 0; x < 10; ++x) row.push_back(int(Surface.ScanLine(Y)[x] & 0xFF));
    return row;
  }
};

TEST(ScrollDC, MovesPixelsAndReportsTheUncoveredStrip) {
  TColumns c;
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  TRect rect;
  ASSERT_TRUE(ScrollDC(c.DC, -3, 0, nullptr, nullptr, update, &rect));
  EXPECT_EQ(c.Row(2), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 7, 8, 9}));
  EXPECT_EQ(rect, (TRect{7, 0, 10, 4}));
  TRect box;
  EXPECT_EQ(GetRgnBox(update, &box), SIMPLEREGION);
  EXPECT_EQ(box, rect);
  DeleteObject(update);
}

TEST(ScrollDC, ScrollAndClipRectanglesLimitWhatMoves) {
  TColumns c;
  TRect scroll{2, 0, 8, 4};
  TRect clip{0, 0, 6, 4};
  TRect rect;
  ASSERT_TRUE(ScrollDC(c.DC, 2, 0, &scroll, &clip, nullptr, &rect));
  // Columns 2..7 move right by two, but only columns 4 and 5 lie in both.
  EXPECT_EQ(c.Row(0), (std::vector<int>{0, 1, 2, 3, 2, 3, 6, 7, 8, 9}));
  EXPECT_EQ(rect, (TRect{2, 0, 4, 4}));
}

TEST(ScrollDC, KeepsInsideTheDCsClipAndAnswersInLogicalCoordinates) {
  TColumns c;
  IntersectClipRect(c.DC, 0, 0, 10, 2);
  SetViewportOrgEx(c.DC, 1, 0, nullptr);
  TRect rect;
  ASSERT_TRUE(ScrollDC(c.DC, 0, 1, nullptr, nullptr, nullptr, &rect));
  EXPECT_EQ(c.Row(1), c.Row(0));
  EXPECT_EQ(c.Row(2), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(rect, (TRect{-1, 0, 9, 1}));
}

}  // namespace
