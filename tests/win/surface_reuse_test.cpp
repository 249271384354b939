// A top-level window takes the surface a closed one of its size left,
// blanked, instead of allocating one; a surface a DC still draws on is
// never handed to another window.
#include <gtest/gtest.h>

#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/win/surface_reuse.h"
#include "platform/win/paint.h"
#include "tests/win/win_fixture.h"

namespace {

class SurfaceReuseTest : public WinTest {
protected:
  // A hidden window of Size whose surface was painted red.
  HWND PaintedWindow(TSize Size) {
    HWND window = MakeTopLevel(Bounds(10, 10, Size.cx, Size.cy), WS_POPUP);
    HDC dc = GetWindowDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, TRect{0, 0, Size.cx, Size.cy}, red);
    DeleteObject(red);
    ReleaseDC(window, dc);
    return window;
  }

  static bool Blank(const TSurface& Surface) {
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x)
        if (Surface.Pixel(x, y) != 0xFF000000) return false;
    return true;
  }
};

TEST_F(SurfaceReuseTest, AWindowTakesTheBlankedSurfaceAClosedOneOfItsSizeLeft) {
  DestroyWindow(PaintedWindow({120, 200}));
  std::size_t allocations = TopLevelSurfaceAllocationCount();
  HWND same = MakeTopLevel(Bounds(30, 30, 120, 200), WS_POPUP);
  EXPECT_EQ(TopLevelSurfaceAllocationCount(), allocations);
  EXPECT_TRUE(Blank(Headless->Snapshot(same)));
  Headless->Snapshot(MakeTopLevel(Bounds(30, 30, 120, 200), WS_POPUP));
  Headless->Snapshot(MakeTopLevel(Bounds(30, 30, 121, 200), WS_POPUP));
  EXPECT_EQ(TopLevelSurfaceAllocationCount(), allocations + 2);
}

// A hidden window sized keeps no pixels: it leaves its former surface.
TEST_F(SurfaceReuseTest, AHiddenWindowSizedLeavesItsFormerSurface) {
  HWND window = PaintedWindow({80, 60});
  SetWindowPos(window, nullptr, 0, 0, 90, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  std::size_t allocations = TopLevelSurfaceAllocationCount();
  HWND same = MakeTopLevel(Bounds(0, 0, 80, 60), WS_POPUP);
  EXPECT_EQ(TopLevelSurfaceAllocationCount(), allocations);
  EXPECT_TRUE(Blank(Headless->Snapshot(same)));
}

// A window whose paint covers it takes the surface as it was left: showing
// it paints every pixel anyway.
TEST_F(SurfaceReuseTest, AWindowWhosePaintCoversItTakesALeftSurfaceUnblanked) {
  constexpr uint32_t Red = 0xFFFF0000;
  HWND window = MakeTopLevel(Bounds(0, 0, 10, 10), WS_POPUP);
  auto sizeTo = [&](int Width) {
    SetWindowPos(window, nullptr, 0, 0, Width, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  SetPaintCoversWindow(window, true);
  LeaveTopLevelSurface(TSurface(70, 30, Red));
  std::size_t blanked = TopLevelSurfacePixelsBlanked();
  sizeTo(70);
  EXPECT_EQ(Headless->Snapshot(window).Pixel(5, 5), Red);
  EXPECT_EQ(TopLevelSurfacePixelsBlanked(), blanked);
  SetPaintCoversWindow(window, false);
  sizeTo(10);
  LeaveTopLevelSurface(TSurface(70, 30, Red));
  sizeTo(70);
  EXPECT_TRUE(Blank(Headless->Snapshot(window)));
  EXPECT_EQ(TopLevelSurfacePixelsBlanked(), blanked + 70 * 30);
}

TEST_F(SurfaceReuseTest, ASurfaceADCStillDrawsOnIsNotLeft) {
  HWND window = PaintedWindow({50, 40});
  HDC held = GetWindowDC(window);
  DestroyWindow(window);
  std::size_t allocations = TopLevelSurfaceAllocationCount();
  Headless->Snapshot(MakeTopLevel(Bounds(0, 0, 50, 40), WS_POPUP));
  EXPECT_EQ(TopLevelSurfaceAllocationCount(), allocations + 1);
  ReleaseDC(window, held);
}

}  // namespace
