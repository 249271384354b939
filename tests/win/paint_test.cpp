#include <functional>

#include "platform/gfx/region_combine_count.h"
#include "platform/gfx/surface_dc_count.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "tests/gfx/largest_allocation.h"
#include "win_fixture.h"

namespace {
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 160, 0);
}  // namespace

class PaintTest : public WinTest {
protected:
  // A window that paints its whole client area in one colour and records
  // the rectangles it was asked to paint.
  HWND MakePainted(TRect Bounds, COLORREF* Colour) {
    HWND w = MakeTopLevel(Bounds);
    Handle(WM_PAINT, [=, this](HWND hwnd, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (hwnd != w) return std::nullopt;
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      Painted.push_back(ps.rcPaint);
      HBRUSH brush = CreateSolidBrush(*Colour);
      TRect all{0, 0, 1000, 1000};
      FillRect(ps.hdc, all, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    });
    return w;
  }
  std::vector<TRect> Painted;
};

TEST_F(PaintTest, EraseComesBeforePaintWhenAsked) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  Headless->RunUntilIdle();
  ClearReceived();
  InvalidateRect(w, nullptr, false);
  Headless->RunUntilIdle();
  EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_PAINT}));
  ClearReceived();
  InvalidateRect(w, nullptr, true);
  Headless->RunUntilIdle();
  EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));  // sent from inside BeginPaint
}

TEST_F(PaintTest, ErasedAnswerClearsFEraseAndTheClassBrushPaints) {
  HWND w = MakeTopLevel(Bounds(0, 0, 40, 40));
  bool fErase = true;
  Handle(WM_PAINT, [&](HWND hwnd, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    fErase = ps.fErase;
    EndPaint(hwnd, &ps);
    return 0;
  });
  Headless->RunUntilIdle();
  EXPECT_FALSE(fErase);
  EXPECT_EQ(Headless->Snapshot(w).Pixel(20, 20), PixelFromColorRef(GetSysColor(COLOR_WINDOW)));
}

TEST_F(PaintTest, UpdateRegionAccumulatesAndValidationRemovesIt) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  Headless->RunUntilIdle();
  TRect a = Rect(0, 0, 10, 10), b = Rect(50, 50, 60, 70);
  InvalidateRect(w, &a, false);
  InvalidateRect(w, &b, false);
  TRect box;
  EXPECT_TRUE(GetUpdateRect(w, &box, false));
  EXPECT_EQ(box, Rect(0, 0, 60, 70));
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(w, rgn, false), COMPLEXREGION);
  ValidateRect(w, &a);
  GetUpdateRect(w, &box, false);
  EXPECT_EQ(box, b);
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, &box, false));
  ClearReceived();
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_PAINT), 0);
  DeleteObject(rgn);
}

// A rectangle to paint in a window whose visible pixels are a rectangle
// gives a DC clipped to one rectangle: no regions are combined for it.
TEST_F(PaintTest, PaintIsClippedToTheUpdateRegionWithNoRegionsCombined) {
  COLORREF colour = Red;
  HWND w = MakePainted(Bounds(0, 0, 100, 100), &colour);
  Headless->RunUntilIdle();
  colour = Blue;
  TRect part = Rect(10, 10, 20, 20);
  InvalidateRect(w, &part, false);
  std::size_t combines = RegionCombineCount();
  UpdateWindow(w);
  EXPECT_EQ(RegionCombineCount(), combines);
  TSurface shot = Headless->Snapshot(w);
  EXPECT_EQ(shot.Pixel(15, 15), PixelFromColorRef(Blue));
  EXPECT_EQ(shot.Pixel(25, 15), PixelFromColorRef(Red));
  EXPECT_EQ(Painted.back(), part);

  // Two stretches to paint (a typed character and the caret's old place)
  // lie inside the visible rectangle: the clip is their region as it is.
  colour = Green;
  TRect apart = Rect(40, 30, 50, 40);
  InvalidateRect(w, &part, false);
  InvalidateRect(w, &apart, false);
  combines = RegionCombineCount();
  UpdateWindow(w);
  EXPECT_EQ(RegionCombineCount(), combines);
  shot = Headless->Snapshot(w);
  EXPECT_EQ(shot.Pixel(15, 15), PixelFromColorRef(Green));
  EXPECT_EQ(shot.Pixel(45, 35), PixelFromColorRef(Green));
  EXPECT_EQ(shot.Pixel(30, 25), PixelFromColorRef(Red)) << "between them, outside the clip";
}

// A window painted before keeps room for its update rectangle: invalidating
// a rectangle, or one inside what waits, allocates nothing.
TEST_F(PaintTest, InvalidatingRectanglesAfterAPaintAllocatesNothing) {
  COLORREF colour = Red;
  HWND w = MakePainted(Bounds(0, 0, 100, 100), &colour);
  Headless->RunUntilIdle();
  TRect part = Rect(10, 10, 40, 20), inside = Rect(12, 12, 20, 18), beyond = Rect(90, 90, 150, 150);
  std::size_t allocations = 0;
  {
    TLargestAllocation allocation;
    InvalidateRect(w, &part, true);
    InvalidateRect(w, &inside, false);
    allocations = allocation.Count();
  }
  EXPECT_EQ(allocations, 0u);
  InvalidateRect(w, &beyond, false);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(w, rgn, false);
  TRegion expected(part);
  expected.Union(TRegion(Rect(90, 90, 100, 100)));
  EXPECT_EQ(ObjectOf(rgn)->Region(), expected);
  DeleteObject(rgn);
  ClearReceived();
  Headless->RunUntilIdle();
  EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(Painted.back(), Rect(10, 10, 100, 100));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndSetRedrawStopsIt) {
  COLORREF colour = Red;
  HWND w = MakePainted(Bounds(0, 0, 50, 50), &colour);
  UpdateWindow(w);
  EXPECT_EQ(Painted.size(), 1u);
  SendMessage(w, WM_SETREDRAW, 0, 0);
  InvalidateRect(w, nullptr, true);
  UpdateWindow(w);
  Headless->RunUntilIdle();
  EXPECT_EQ(Painted.size(), 1u);
  SendMessage(w, WM_SETREDRAW, 1, 0);
  InvalidateRect(w, nullptr, true);
  Headless->RunUntilIdle();
  EXPECT_EQ(Painted.size(), 2u);
}

TEST_F(PaintTest, ChildrenPaintAfterTheirParentAndClipChildrenProtectsThem) {
  HWND parent = MakeTopLevel(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = MakeChild(parent, Bounds(10, 10, 20, 20));
  Handle(WM_ERASEBKGND, [&](HWND w, UINT, WPARAM dc, LPARAM) -> std::optional<LRESULT> {
    HBRUSH brush = CreateSolidBrush(w == parent ? Red : Blue);
    FillRect(reinterpret_cast<HDC>(dc), Rect(0, 0, 1000, 1000), brush);
    DeleteObject(brush);
    return 1;
  });
  Headless->RunUntilIdle();
  std::vector<HWND> painted;
  for (auto& r : Received(WM_PAINT)) painted.push_back(r.Window);
  EXPECT_EQ(painted, (std::vector<HWND>{parent, child}));
  InvalidateRect(parent, nullptr, true);  // WS_CLIPCHILDREN: the child is not invalidated
  ClearReceived();
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(child, WM_PAINT), 0);
  TSurface shot = Headless->Snapshot(parent);
  EXPECT_EQ(shot.Pixel(15, 15), PixelFromColorRef(Blue));
  EXPECT_EQ(shot.Pixel(5, 5), PixelFromColorRef(Red));
}

// A window with a framed child paints three times (the parent, the child's
// frame and client) but shows once, when nothing is left to paint; so does
// UpdateWindow. A frame drawn through a window DC while painting, as bars
// draw theirs, is shown with the rest.
TEST_F(PaintTest, ABurstOfPaintsIsShownOnce) {
  HWND parent = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeChild(parent, Bounds(10, 10, 50, 50), WS_CHILD | WS_VISIBLE | WS_BORDER);
  Handle(WM_NCPAINT, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (w != child) return std::nullopt;
    HDC dc = GetWindowDC(child);
    HBRUSH blue = CreateSolidBrush(Blue);
    FillRect(dc, Rect(0, 0, 50, 50), blue);
    DeleteObject(blue);
    ReleaseDC(child, dc);
    return 0;
  });
  Headless->RunUntilIdle();
  for (auto update : {std::function<void()>([&] { Headless->RunUntilIdle(); }),
                      std::function<void()>([&] { UpdateWindow(parent); })}) {
    InvalidateRect(parent, nullptr, true);
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    int presents = Headless->Native(parent)->Presents;
    update();
    EXPECT_EQ(Headless->Native(parent)->Presents, presents + 1);
    EXPECT_EQ(Headless->Snapshot(parent).Pixel(10, 10), PixelFromColorRef(Blue));
  }
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesOnlyTheUncoveredStrip) {
  COLORREF colour = Red;
  HWND w = MakePainted(Bounds(0, 0, 100, 100), &colour);
  Headless->RunUntilIdle();
  HDC dc = GetDC(w);
  HBRUSH blue = CreateSolidBrush(Blue);
  FillRect(dc, Rect(0, 50, 100, 60), blue);  // a band to follow
  DeleteObject(blue);
  ReleaseDC(w, dc);
  ScrollWindow(w, 0, -20, nullptr, nullptr);
  TRect box;
  ASSERT_TRUE(GetUpdateRect(w, &box, false));
  EXPECT_EQ(box, Rect(0, 80, 100, 100));
  TSurface shot = Headless->Snapshot(w);
  EXPECT_EQ(shot.Pixel(50, 35), PixelFromColorRef(Blue));
  EXPECT_EQ(shot.Pixel(50, 55), PixelFromColorRef(Red));
}

TEST_F(PaintTest, PendingUpdateMovesWithScrolledContent) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  Headless->RunUntilIdle();
  TRect pending = Rect(0, 40, 10, 50);
  InvalidateRect(w, &pending, false);
  ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, nullptr, 0);
  TRect box;
  GetUpdateRect(w, &box, false);
  EXPECT_EQ(box, Rect(0, 30, 10, 40));
}

TEST_F(PaintTest, DrawingOutsidePaintShowsAtOnceAndXorTwiceRestores) {
  COLORREF colour = Red;
  HWND w = MakePainted(Bounds(0, 0, 50, 50), &colour);
  Headless->RunUntilIdle();
  int presents = Headless->Native(w)->Presents;
  HDC dc = GetDC(w);
  SetROP2(dc, R2_NOTXORPEN);
  MoveToEx(dc, 0, 10, nullptr);
  LineTo(dc, 50, 10);
  ReleaseDC(w, dc);
  EXPECT_GT(Headless->Native(w)->Presents, presents);
  EXPECT_NE(Headless->Snapshot(w).Pixel(5, 10), PixelFromColorRef(Red));
  dc = GetDC(w);
  SetROP2(dc, R2_NOTXORPEN);
  MoveToEx(dc, 0, 10, nullptr);
  LineTo(dc, 50, 10);
  ReleaseDC(w, dc);
  EXPECT_EQ(Headless->Snapshot(w).Pixel(5, 10), PixelFromColorRef(Red));
}

TEST_F(PaintTest, HandlerThatNeverBeginsPaintDoesNotLoopForever) {
  HWND w = MakeTopLevel(Bounds(0, 0, 50, 50));
  Handle(WM_PAINT, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 0; });
  EXPECT_LT(Headless->RunUntilIdle(), 5);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, false));
}

TEST_F(PaintTest, ScreenSnapshotComposesTopLevelWindowsInZOrder) {
  COLORREF red = Red, blue = Blue;
  MakePainted(Bounds(0, 0, 100, 100), &red);
  MakePainted(Bounds(50, 50, 100, 100), &blue);
  Headless->RunUntilIdle();
  TSurface screen = Headless->ScreenSnapshot();
  EXPECT_EQ(screen.Pixel(25, 25), PixelFromColorRef(Red));
  EXPECT_EQ(screen.Pixel(75, 75), PixelFromColorRef(Blue));
}

// A window whose frame alone changed draws its frame and is asked for no
// paint of its client, through the loop and through UpdateWindow; a client
// change as well brings the paint, with the frame drawn inside BeginPaint.
TEST_F(PaintTest, AFrameChangeAloneDrawsTheFrameWithoutPaintingTheClient) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  Headless->RunUntilIdle();
  const TRect noClientPixels;
  for (bool loop : {true, false}) {
    ClearReceived();
    RedrawWindow(w, &noClientPixels, nullptr, RDW_INVALIDATE | RDW_FRAME);
    if (loop) Headless->RunUntilIdle();
    else UpdateWindow(w);
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_NCPAINT})) << "loop " << loop;
  }
  ClearReceived();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  UpdateWindow(w);
  EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_PAINT, WM_NCPAINT}));
}

// A rectangle invalidated inside a window without children is added to its
// update region as it is: no clipped copies, nor a part for children.
TEST_F(PaintTest, InvalidatingInsideAWindowWithoutChildrenCopiesNoRegion) {
  HWND top = MakeTopLevel(Bounds(0, 0, 200, 200));
  HWND child = MakeChild(top, Bounds(10, 10, 100, 20));
  UpdateWindow(top);
  TRect band = Rect(5, 0, 30, 20);
  {
    TLargestAllocation allocations;
    InvalidateRect(child, &band, true);
    EXPECT_LE(allocations.Count(), 2u) << "the rectangle's region and the update region's";
  }
  TRect update;
  EXPECT_TRUE(GetUpdateRect(child, &update, false));
  EXPECT_EQ(update, band);
  TRect beyond = Rect(90, 0, 150, 40);
  InvalidateRect(child, &beyond, true);
  GetUpdateRect(child, &update, false);
  EXPECT_EQ(update, Rect(5, 0, 100, 20)) << "clipped to the client area";
}

// Paints one after another open again the DC the last one gave back: a
// window repainted makes no DC.
TEST_F(PaintTest, RepaintsMakeNoDeviceContext) {
  HWND top = MakeTopLevel(Bounds(0, 0, 200, 200));
  HWND child = MakeChild(top, Bounds(10, 10, 100, 20));
  UpdateWindow(top);
  TRect band = Rect(5, 0, 30, 20);
  std::size_t made = SurfaceDCCount();
  for (int i = 0; i < 3; ++i) {
    InvalidateRect(child, &band, true);
    UpdateWindow(child);
  }
  EXPECT_EQ(SurfaceDCCount(), made);
}

// A paint takes its window's update region over rather than copying it,
// and opens and gives back its DC in the storage the last paint left: after
// a first paint, none allocates.
TEST_F(PaintTest, APaintTakesTheUpdateRegionOverWithoutACopy) {
  HWND top = MakeTopLevel(Bounds(0, 0, 200, 200));
  HWND child = MakeChild(top, Bounds(10, 10, 100, 20));
  UpdateWindow(top);
  TRect band = Rect(5, 0, 30, 20);
  for (int paints = 0; paints < 2; ++paints) {
    InvalidateRect(child, &band, false);
    PAINTSTRUCT paint;
    std::size_t begun = 0, ended = 0;
    {
      TLargestAllocation counter;
      BeginPaint(child, &paint);
      begun = counter.Count();
    }
    {
      TLargestAllocation counter;
      EndPaint(child, &paint);
      PresentPaintedSurfaces();
      ended = counter.Count();
    }
    EXPECT_EQ(paint.rcPaint, band);
    if (paints == 0) continue;
    EXPECT_EQ(begun, 0u);
    EXPECT_EQ(ended, 0u);
  }
}
