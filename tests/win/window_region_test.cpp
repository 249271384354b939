#include "platform/gfx/dc.h"
#include "platform/win/coordinates.h"
#include "platform/win/paint.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"
#include "platform/win/window_system.h"
#include "tests/gfx/largest_allocation.h"
#include "win_fixture.h"

namespace {
// A brush-coloured class, so that a window's pixels are told from its parent's.
class WindowRegionTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Red = CreateSolidBrush(RGB(255, 0, 0));
    WNDCLASS cls;
    cls.lpfnWndProc = DefWindowProc;
    cls.lpszClassName = "Red";
    cls.hbrBackground = Red;
    RegisterClass(cls);
  }
  void TearDown() override {
    WinTest::TearDown();
    DeleteObject(Red);
  }
  HWND MakeRed(HWND Parent, TRect R, DWORD Style) {
    return CreateWindowEx(0, "Red", "", Style, R.Left, R.Top, R.Width(), R.Height(), Parent);
  }
  // The union of (0, 0, 20, 20) and (20, 20, 40, 40): two squares touching at a corner.
  static HRGN TwoSquares() {
    HRGN region = CreateRectRgn(0, 0, 20, 20);
    HRGN other = CreateRectRgn(20, 20, 40, 40);
    CombineRgn(region, region, other, RGN_OR);
    DeleteObject(other);
    return region;
  }
  HBRUSH Red = nullptr;
};
}  // namespace

TEST_F(WindowRegionTest, AChildRegionClipsItsPaintingAndLetsThePointerThrough) {
  HWND parent = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeRed(parent, Bounds(10, 10, 40, 40), WS_CHILD | WS_VISIBLE);
  SetWindowRgn(child, TwoSquares(), true);
  Headless->RunUntilIdle();
  TSurface shot = Headless->Snapshot(parent);
  uint32_t red = PixelFromColorRef(RGB(255, 0, 0));
  EXPECT_EQ(shot.Pixel(15, 15), red);                              // inside the first square
  EXPECT_EQ(shot.Pixel(35, 35), red);                              // inside the second
  EXPECT_NE(shot.Pixel(40, 15), red);                              // cut away: the parent shows
  EXPECT_EQ(WindowFromPoint({15, 15}), child);
  EXPECT_EQ(WindowFromPoint({40, 15}), parent);
  EXPECT_EQ(ChildWindowFromPoint(parent, {40, 15}), parent);
  EXPECT_EQ(ChildWindowFromPoint(parent, {35, 35}), child);
}

TEST_F(WindowRegionTest, TheRegionReadsBackAndCanBeRemoved) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(w, out), ERROR);  // none yet
  SetWindowRgn(w, CreateRectRgn(0, 0, 50, 50), false);
  EXPECT_EQ(GetWindowRgn(w, out), SIMPLEREGION);
  SetWindowRgn(w, TwoSquares(), false);
  EXPECT_EQ(GetWindowRgn(w, out), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(out, 25, 25));
  EXPECT_FALSE(PtInRegion(out, 25, 5));
  SetWindowRgn(w, CreateRectRgn(0, 0, 0, 0), false);
  EXPECT_EQ(GetWindowRgn(w, out), NULLREGION);
  SetWindowRgn(w, nullptr, false);
  EXPECT_EQ(GetWindowRgn(w, out), ERROR);
  EXPECT_EQ(Headless->Native(w)->Shape, std::nullopt);
  DeleteObject(out);

  HRGN kept = CreateRectRgn(0, 0, 1, 1);
  DestroyWindow(w);
  EXPECT_EQ(SetWindowRgn(w, kept, false), 0);  // a stale window leaves the region to the caller
  EXPECT_TRUE(DeleteObject(kept));
}

TEST_F(WindowRegionTest, ATopLevelRegionShapesTheNativeWindow) {
  HWND below = MakeRed(nullptr, Bounds(0, 0, 60, 60), WS_POPUP | WS_VISIBLE);
  HWND popup = MakeTopLevel(Bounds(0, 0, 60, 60));
  SetWindowRgn(popup, TwoSquares(), true);
  Headless->RunUntilIdle();
  ASSERT_TRUE(Headless->Native(popup)->Shape.has_value());
  TRegion expected(Rect(0, 0, 20, 20));
  expected.Union(Rect(20, 20, 40, 40));
  EXPECT_EQ(*Headless->Native(popup)->Shape, expected);
  TSurface screen = Headless->ScreenSnapshot();
  uint32_t red = PixelFromColorRef(RGB(255, 0, 0));
  EXPECT_NE(screen.Pixel(5, 5), red);  // the popup
  EXPECT_EQ(screen.Pixel(45, 5), red);  // through the cut corner
  EXPECT_EQ(WindowFromPoint({5, 5}), popup);
  EXPECT_EQ(WindowFromPoint({45, 5}), below);
}

// The pixels a window shows: its parent's client area and window region
// cut it, a higher sibling covers it under WS_CLIPSIBLINGS, and its own
// children under ClipChildren.
TEST_F(WindowRegionTest, TheVisiblePixelsAreCutByAncestorsSiblingsAndChildren) {
  HWND top = MakeTopLevel(Bounds(0, 0, 200, 200));
  HWND parent = MakeChild(top, Bounds(10, 10, 100, 100));
  SetWindowRgn(parent, CreateRectRgn(0, 0, 80, 80), false);
  HWND window = MakeChild(parent, Bounds(50, 50, 100, 100), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND sibling = MakeChild(parent, Bounds(60, 60, 10, 10));
  SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  MakeChild(window, Bounds(0, 0, 5, 5));

  TRegion expected(Rect(60, 60, 90, 90));
  expected.Subtract(TRegion(Rect(70, 70, 80, 80)));
  EXPECT_TRUE(VisibleSurfaceRegion(window, true, false) == expected);
  expected.Subtract(TRegion(Rect(60, 60, 65, 65)));
  EXPECT_TRUE(VisibleSurfaceRegion(window, true, true) == expected);
  ShowWindow(parent, SW_HIDE);
  EXPECT_TRUE(VisibleSurfaceRegion(window, true, true).Empty());
}

// Each ancestor is looked up a bounded number of times, however deep the
// window lies: the origins of the levels are derived, not walked again.
TEST_F(WindowRegionTest, TheVisiblePixelsOfADeepWindowLookEachAncestorUpTwice) {
  HWND window = MakeTopLevel(Bounds(0, 0, 200, 200));
  constexpr int Depth = 12;
  for (int i = 0; i < Depth; ++i) window = MakeChild(window, Bounds(1, 1, 150, 150));
  uint64_t before = WindowRecordLookupCount();
  TRegion visible = VisibleSurfaceRegion(window, true, true);
  EXPECT_LE(WindowRecordLookupCount() - before, uint64_t(2 * Depth + 1));
  EXPECT_TRUE(visible == TRegion(Rect(Depth, Depth, 151, 151)));
  before = WindowRecordLookupCount();
  EXPECT_EQ(ClientSurfaceOrigin(window), (TPoint{Depth, Depth}));
  EXPECT_LE(WindowRecordLookupCount() - before, uint64_t(Depth + 1));
}

// A window of plain rectangles, its parent's and siblings' too, is clipped
// and cut by rectangles: the region answered, grown to the two rectangles
// its child leaves, is all that is allocated.
TEST_F(WindowRegionTest, TheVisiblePixelsOfPlainWindowsAllocateOnlyTheAnswer) {
  HWND top = MakeTopLevel(Bounds(0, 0, 200, 200));
  HWND parent = MakeChild(top, Bounds(10, 10, 100, 100));
  HWND window = MakeChild(parent, Bounds(50, 50, 100, 100), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND sibling = MakeChild(parent, Bounds(0, 0, 10, 10));
  SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  MakeChild(window, Bounds(0, 0, 5, 5));
  TRegion visible;
  {
    TLargestAllocation allocations;
    visible = VisibleSurfaceRegion(window, true, true);
    EXPECT_LE(allocations.Count(), 2u);
  }
  TRegion expected(Rect(60, 60, 110, 110));
  expected.Subtract(TRegion(Rect(60, 60, 65, 65)));
  EXPECT_TRUE(visible == expected);
}
