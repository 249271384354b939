// A window that keeps its pixels while hidden shows them again without a
// paint, unless it was invalidated, resized or had its frame changed while
// hidden; a window that does not ask is painted whole as before.
#include <gtest/gtest.h>

#include "platform/gfx/brush.h"
#include "platform/gfx/dc.h"
#include "platform/win/kept_pixels.h"
#include "platform/win/paint.h"
#include "platform/win/window_region.h"
#include "tests/win/win_fixture.h"

namespace {

// Every window here paints one fixed 40 by 30 rectangle in Colour, so a kept image and a fresh
// paint give the same pixels; only the count of WM_PAINT tells whether the pixels were kept.
class KeptPixelsTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    // Registered in SetUp, before any window exists, so each window a test makes answers its
    // paints with this handler.
    Handle(WM_PAINT, [this](HWND Window, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Window, &ps);
      HBRUSH brush = CreateSolidBrush(Colour);
      FillRect(dc, TRect{0, 0, 40, 30}, brush);
      DeleteObject(brush);
      EndPaint(Window, &ps);
      return 0;
    });
  }

  // A shown, painted window that keeps its pixels when Keep.
  HWND PaintedWindow(bool Keep, DWORD Style = WS_POPUP | WS_VISIBLE) {
    HWND window = MakeTopLevel(Bounds(10, 10, 40, 30), Style);
    // Set before the queued first paint is pumped, so the window returned is already painted and
    // keeping.
    KeepPixelsWhileHidden(window, Keep);
    PumpPaints();
    return window;
  }

  // Dispatches every queued message, not just paints, and returns once the queue is empty.
  void PumpPaints() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }

  // Hides and shows Window, running Between while it is hidden; answers
  // the paints the showing asked.
  int PaintsOfShowingAgain(HWND Window, const std::function<void()>& Between = [] {}) {
    ShowWindow(Window, SW_HIDE);
    Between();
    // Cleared after Between runs, so the count covers only the paints the showing causes, not
    // messages from the hide or the change.
    ClearReceived();
    ShowWindow(Window, SW_SHOWNOACTIVATE);
    PumpPaints();
    return Count(Window, WM_PAINT);
  }

  COLORREF Colour = RGB(0, 0, 255);
};

TEST_F(KeptPixelsTest, AWindowShownAgainShowsItsKeptPixelsWithoutAPaint) {
  HWND window = PaintedWindow(true);
  const TSurface before = Headless->Snapshot(window);
  int presents = Headless->Native(window)->Presents;
  EXPECT_EQ(PaintsOfShowingAgain(window), 0);
  EXPECT_EQ(Count(window, WM_NCPAINT), 0);
  // The window's own pixel (5,5) must come through hide and show unchanged.
  EXPECT_EQ(Headless->Snapshot(window).Pixel(5, 5), before.Pixel(5, 5));
  // Screen point (15,15) is the window's origin (10,10) plus (5,5), so the kept blue reaches the
  // screen at the same place.
  EXPECT_EQ(Headless->ScreenSnapshot().Pixel(15, 15), PixelFromColorRef(Colour));
  EXPECT_GT(Headless->Native(window)->Presents, presents) << "the kept pixels reach the screen";
  EXPECT_EQ(PaintsOfShowingAgain(window), 0) << "kept again at the next hide";
}

TEST_F(KeptPixelsTest, WhatChangesItsPixelsWhileHiddenHasItPaintedWhole) {
  struct TCase {
    const char* What;
    std::function<void(HWND)> Change;
    // Only the retitled case uses a captioned style, since a bare popup has no caption where a new
    // title could show.
    DWORD Style = WS_POPUP | WS_VISIBLE;
  };
  const TCase cases[] = {
      {"invalidated", [](HWND W) { InvalidateRect(W, nullptr, false); }},
      {"resized", [](HWND W) { SetWindowPos(W, nullptr, 0, 0, 41, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"frame changed",
       [](HWND W) { SetWindowPos(W, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED); }},
      {"no longer keeping", [](HWND W) { KeepPixelsWhileHidden(W, false); }},
      {"given a child", [this](HWND W) { MakeChild(W, Bounds(2, 2, 10, 10)); }},
      {"retitled", [](HWND W) { SetWindowText(W, "another title"); }, WS_OVERLAPPEDWINDOW | WS_VISIBLE},
      {"reshaped", [](HWND W) { SetWindowRgn(W, CreateRectRgn(0, 0, 20, 20), true); }},
  };
  for (const TCase& c : cases) {
    // Names the case in any failure message.
    SCOPED_TRACE(c.What);
    // A fresh window per case, destroyed after it, so no case inherits another's change.
    HWND window = PaintedWindow(true, c.Style);
    // Exactly one paint: the change discards the kept pixels and the window is painted once,
    // whole.
    EXPECT_EQ(PaintsOfShowingAgain(window, [&] { c.Change(window); }), 1);
    DestroyWindow(window);
  }
}

// One call that hides and resizes: the pixels kept were painted for the
// former size.
TEST_F(KeptPixelsTest, AWindowHiddenAndResizedAtOnceIsPaintedWhenShown) {
  HWND window = PaintedWindow(true);
  // Width goes from 40 to 41 in the same call that hides, so no shown state lies between the
  // resize and the hide.
  SetWindowPos(window, nullptr, 0, 0, 41, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  ClearReceived();
  ShowWindow(window, SW_SHOWNOACTIVATE);
  PumpPaints();
  EXPECT_EQ(Count(window, WM_PAINT), 1);
}

TEST_F(KeptPixelsTest, AWindowHiddenBeforeItsPaintOrNotAskingIsPaintedWhenShown) {
  HWND notAsking = PaintedWindow(false);
  EXPECT_EQ(PaintsOfShowingAgain(notAsking), 1);

  HWND unpainted = PaintedWindow(true);
  // Invalidated but not pumped: the window hides with its paint still pending.
  InvalidateRect(unpainted, nullptr, false);
  EXPECT_EQ(PaintsOfShowingAgain(unpainted), 1) << "its paint still waited when it was hidden";

  // Moved to (200,100) while hidden; screen point (205,105) below is its pixel (5,5), still the
  // kept blue though no paint came.
  HWND moved = PaintedWindow(true);
  EXPECT_EQ(PaintsOfShowingAgain(moved, [&] { SetWindowPos(moved, nullptr, 200, 100, 0, 0,
                                                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }),
            0)
      << "moving keeps a top-level window's pixels";
  EXPECT_EQ(Headless->ScreenSnapshot().Pixel(205, 105), PixelFromColorRef(Colour));
}

}  // namespace
