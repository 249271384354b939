// A top-level window's surface is made when it first needs pixels, at the
// size it has then: a window created and sized while hidden makes one
// surface, when it is first painted, whatever sizes it passed through.
#include <gtest/gtest.h>

#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "platform/win/paint.h"
#include "platform/win/surface_reuse.h"
#include "tests/win/win_fixture.h"

namespace {

class WindowSurfaceTest : public WinTest {
protected:
  void Resize(HWND Window, int Width, int Height) {
    SetWindowPos(Window, nullptr, 0, 0, Width, Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  std::size_t Made() const { return TopLevelSurfaceAllocationCount() - FBefore; }
  static void FillRed(HDC DC, int Width, int Height) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(DC, TRect{0, 0, Width, Height}, red);
    DeleteObject(red);
  }

  static constexpr uint32_t Red = 0xFFFF0000u;

  std::size_t FBefore = TopLevelSurfaceAllocationCount();
};

TEST_F(WindowSurfaceTest, AWindowSizedWhileHiddenMakesOneSurfaceWhenFirstPainted) {
  HWND window = MakeTopLevel(Bounds(0, 0, 320, 240), WS_POPUP);
  Resize(window, 646, 422);
  Resize(window, 1000, 700);
  Headless->RunUntilIdle();
  EXPECT_EQ(Made(), 0u) << "a hidden window needs no pixels";
  ShowWindow(window, SW_SHOW);
  Headless->RunUntilIdle();
  EXPECT_EQ(Made(), 1u);
  EXPECT_EQ(Headless->Snapshot(window).Width(), 1000);
}

// A DC on a window that has no pixels yet makes none while it only
// measures; drawing through it makes the surface at the window's size then.
TEST_F(WindowSurfaceTest, ADCMakesItsWindowsSurfaceWhenFirstDrawnOn) {
  HWND window = MakeTopLevel(Bounds(0, 0, 200, 100), WS_POPUP | WS_VISIBLE);
  HDC dc = GetWindowDC(window);
  TSize extent;
  GetTextExtentPoint32(dc, "Measured", extent);
  EXPECT_EQ(Made(), 0u);
  FillRed(dc, 50, 50);
  ReleaseDC(window, dc);
  EXPECT_EQ(Made(), 1u);
  TSurface pixels = Headless->Snapshot(window);
  EXPECT_EQ(pixels.Width(), 200);
  EXPECT_EQ(pixels.Pixel(10, 10), Red);
  EXPECT_EQ(Made(), 1u);
}

}  // namespace
