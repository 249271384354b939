/*
 * Tests window scroll bars on a 200x100 popup. It covers showing and hiding the vertical bar as
 * range and page change, and clamping of the position. It also covers the tracking loops started
 * by pressing an arrow, the thumb or the page area, driven by direct mouse moves or by OnWait
 * actions the headless backend runs while a loop waits. Further tests check that arrows are drawn
 * pressed, that the thumb snaps back, hit testing in a window with a frame of its own, and that
 * scroll calls present only the bar whose look changed. SetRange configures the vertical bar, and
 * Codes collects the scroll codes received.
 */
#include "platform/win/focus.h"
#include "platform/win/message_record.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "win_fixture.h"

class ScrollBarTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Window = MakeTopLevel(Bounds(0, 0, 200, 100), WS_POPUP | WS_VISIBLE);
    Headless->RunUntilIdle();
    ClearReceived();
  }
  // Extra adds flags such as SIF_DISABLENOSCROLL to the range and page mask, and the bar is
  // redrawn.
  void SetRange(int Max, UINT Page, UINT Extra = 0) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | Extra;
    info.nMax = Max;
    info.nPage = Page;
    SetScrollInfo(Window, SB_VERT, &info, true);
  }
  int ClientWidth() {
    TRect r;
    GetClientRect(Window, &r);
    return r.Width();
  }
  // The low word of wParam is the scroll code. The high word carries a thumb position only for
  // thumb codes.
  std::vector<int> Codes(UINT Message = WM_VSCROLL) {
    std::vector<int> codes;
    for (auto& r : Received(Message)) codes.push_back(LOWORD(r.WParam));
    return codes;
  }
  HWND Window = nullptr;
};

TEST_F(ScrollBarTest, ABarAppearsAndHidesWithASynchronousSize) {
  std::vector<int> widthsSeenInSize;
  Handle(WM_SIZE, [&](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    widthsSeenInSize.push_back(LOWORD(lp));
    return std::nullopt;
  });
  SetRange(999, 100);
  // A range of 0 to 999 with a page of 100 needs scrolling, so the bar takes SM_CXVSCROLL from the
  // client width. The 184 checked below means 16 pixels here.
  EXPECT_EQ(ClientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));
  ASSERT_EQ(widthsSeenInSize.size(), 1u);  // sent before SetScrollInfo returned
  EXPECT_EQ(widthsSeenInSize[0], 184);
  SetRange(99, 100);  // the page covers the range
  EXPECT_EQ(ClientWidth(), 200);
  EXPECT_EQ(widthsSeenInSize.size(), 2u);
  SetRange(99, 100, SIF_DISABLENOSCROLL);  // kept, disabled
  // The width is 184, the same as with the bar shown.
  EXPECT_EQ(ClientWidth(), 184);
}

TEST_F(ScrollBarTest, PositionIsClampedToRangeLessPage) {
  SetRange(999, 100);
  // With a range of 999 and a page of 100, the largest position is 999 - 100 + 1 = 900, so 5000
  // becomes 900. SetScrollPos returns the previous position, 0 and then 900.
  EXPECT_EQ(SetScrollPos(Window, SB_VERT, 5000, true), 0);
  EXPECT_EQ(GetScrollPos(Window, SB_VERT), 900);
  EXPECT_EQ(SetScrollPos(Window, SB_VERT, -4, true), 900);
  EXPECT_EQ(GetScrollPos(Window, SB_VERT), 0);
}

TEST_F(ScrollBarTest, ArrowScrollsAtOnceAndRepeatsWhileHeld) {
  SetRange(999, 100);
  TRect bar;
  GetWindowRect(Window, &bar);
  // Eight pixels in from the bottom-right corner lies on the down arrow at the foot of the
  // vertical bar.
  TPoint downArrow{bar.Right - 8, bar.Bottom - 8};
  Headless->MoveMouse(downArrow);
  Headless->ButtonDown();
  // The loop started by the press waits: first the repeat delay, then
  // repeats, then the release.
  Headless->OnWait([] {});
  // The press gives the first SB_LINEDOWN. Advancing 250 ms here and 50 ms at the next wait gives
  // the other two, and the release adds SB_ENDSCROLL.
  Headless->OnWait([&] { Headless->AdvanceClock(250); });
  Headless->OnWait([&] { Headless->AdvanceClock(50); });
  Headless->OnWait([&] { Headless->ButtonUp(); });
  Headless->RunUntilIdle();
  std::vector<int> codes = Codes();
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, ThumbDragReportsTrackingThenPositionWithFullTrackPos) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = 999999;  // beyond 16 bits
  info.nPage = 1000;
  SetScrollInfo(Window, SB_VERT, &info, true);
  TRect bar;
  GetWindowRect(Window, &bar);
  int x = bar.Right - 8;
  std::vector<int> trackPositions;
  Handle(WM_VSCROLL, [&](HWND w, UINT, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (LOWORD(wp) == SB_THUMBTRACK) {
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(w, SB_VERT, &si);
      trackPositions.push_back(si.nTrackPos);
      // The high word keeps only the low 16 bits, so positions past 65535 must be read through
      // SIF_TRACKPOS.
      EXPECT_EQ(HIWORD(wp), WORD(si.nTrackPos));
    }
    return 0;
  });
  Headless->MoveMouse({x, bar.Top + 17});  // on the thumb at the top of the track
  Headless->ButtonDown();
  Headless->MoveMouse({x, bar.Top + 50});
  Headless->MoveMouse({x, bar.Bottom - 10});
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  std::vector<int> codes = Codes();
  // Each of the two moves gives an SB_THUMBTRACK. The release gives SB_THUMBPOSITION and then
  // SB_ENDSCROLL.
  EXPECT_EQ(codes, (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  ASSERT_EQ(trackPositions.size(), 2u);
  EXPECT_GT(trackPositions[0], 65535);
  // The end position is 999999 - 1000 + 1 = 999000.
  EXPECT_EQ(trackPositions[1], 999000);  // dragged to the end
}

TEST_F(ScrollBarTest, PressOnThePageAreaPagesDown) {
  SetRange(999, 100);
  TRect bar;
  GetWindowRect(Window, &bar);
  Headless->Click({bar.Right - 8, bar.Bottom - 24});
  Headless->RunUntilIdle();
  EXPECT_EQ(Codes(), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, TwoQuickPressesOnAnArrowScrollTwice) {
  // This window starts at x 300, so (492, 92) is eight pixels in from its bottom-right corner, on
  // its down arrow.
  HWND window = MakeTopLevel(Bounds(300, 0, 200, 100), WS_POPUP | WS_VISIBLE, 0, true);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = 999;
  info.nPage = 100;
  SetScrollInfo(window, SB_VERT, &info, true);
  Headless->RunUntilIdle();
  ClearReceived();
  Headless->Click({492, 92});
  Headless->Click({492, 92});
  Headless->RunUntilIdle();
  // The two presses are not merged: each scrolls one line and ends with its own SB_ENDSCROLL.
  EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
}

namespace {
uint32_t SysPixel(int Index) { return PixelFromColorRef(GetSysColor(Index)); }
}  // namespace

TEST_F(ScrollBarTest, AHeldArrowIsDrawnPressedWhileThePointerIsOverIt) {
  SetRange(999, 100);
  TPoint arrowCorner{184, 84};  // the down arrow's top-left, window coordinates
  std::vector<uint32_t> seen;
  auto look = [&] { seen.push_back(Headless->Snapshot(Window).Pixel(arrowCorner.X, arrowCorner.Y)); };
  Headless->MoveMouse({192, 92});
  Headless->ButtonDown();
  Headless->OnWait([&] { look(); Headless->MoveMouse({100, 50}); });  // pressed; then off the arrow
  Headless->OnWait([&] { look(); Headless->MoveMouse({192, 92}); });  // back on it
  Headless->OnWait([&] { look(); Headless->ButtonUp(); });
  Headless->RunUntilIdle();
  look();
  // The arrow's corner pixel is the shadow colour while pressed and the light colour while raised.
  // The four looks are pressed, off the arrow, back on it, and after release.
  uint32_t pressed = SysPixel(COLOR_BTNSHADOW), raised = SysPixel(COLOR_3DLIGHT);
  EXPECT_EQ(seen, (std::vector<uint32_t>{pressed, raised, pressed, raised}));
}

TEST_F(ScrollBarTest, TheThumbSnapsBackWhenThePointerGoesFarAway) {
  SetRange(999, 100);
  std::vector<int> tracked;
  Handle(WM_VSCROLL, [&](HWND, UINT, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (LOWORD(wp) == SB_THUMBTRACK || LOWORD(wp) == SB_THUMBPOSITION) tracked.push_back(HIWORD(wp));
    return 0;
  });
  // The bar spans x 184 to 200, and 184 is the client width with the bar, so 192 is on it. Eight
  // 16-pixel bar widths are 128, so 120 to the left is within range and 140 is beyond.
  int x = 192;
  Headless->MoveMouse({x, 20});  // on the thumb
  Headless->ButtonDown();
  Headless->MoveMouse({x, 60});
  Headless->MoveMouse({x - 120, 60});  // within eight bar widths: still tracking
  Headless->MoveMouse({x - 140, 60});  // beyond: back to the start
  Headless->MoveMouse({x, 60});        // near again: where the pointer is
  Headless->MoveMouse({x - 140, 60});
  Headless->ButtonUp();  // released far away: the start position is final
  Headless->RunUntilIdle();
  ASSERT_EQ(tracked.size(), 5u);  // four tracks and the final position
  EXPECT_GT(tracked[0], 0);
  EXPECT_EQ(tracked[1], 0);
  EXPECT_EQ(tracked[2], tracked[0]);
  EXPECT_EQ(tracked[3], 0);
  EXPECT_EQ(tracked[4], 0);
}

// A window that keeps a frame of its own out of its client area has its
// bar beside that area, and answers the rest as its frame.
TEST_F(ScrollBarTest, AWindowWithAFrameOfItsOwnKeepsTheBarBesideItsClientArea) {
  constexpr int Frame = 4;
  Handle(WM_NCCALCSIZE, [&](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> std::optional<LRESULT> {
    // The default calculation takes the bar out first, and then the rectangle shrinks by Frame on
    // every side. That gives a client width of 200 - bar - 8.
    DefWindowProc(W, M, Wp, Lp);
    InflateRect(RecordOf<WM_NCCALCSIZE>(Lp)->rgrc[0], -Frame, -Frame);
    return 0;
  });
  SetRange(999, 100);
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(ClientWidth(), 200 - barWidth - 2 * Frame);
  auto hit = [&](int X, int Y) { return int(SendMessage(Window, WM_NCHITTEST, 0, PointToLParam({X, Y}))); };
  // With a 16-pixel bar, barLeft is 200 - 4 - 16 = 180. The bar sits just right of the client
  // area, and the outer 4 pixels hit as HTBORDER.
  int barLeft = 200 - Frame - barWidth;
  EXPECT_EQ(hit(barLeft, 50), HTVSCROLL);
  EXPECT_EQ(hit(barLeft - 1, 50), HTCLIENT);
  EXPECT_EQ(hit(200 - 1, 50), HTBORDER);
  EXPECT_EQ(hit(1, 50), HTBORDER);
  // With a 16-pixel bar, y = 100 - 4 - 16 - 8 = 72. That is in the track above the down arrow,
  // which starts at y 80, and below the thumb, which is at the top for position 0.
  Headless->Click({barLeft + barWidth / 2, 100 - Frame - barWidth - 8});
  Headless->RunUntilIdle();
  EXPECT_EQ(Codes(), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL})) << "the press finds the bar where it is drawn";
}

// A call draws a bar again only when what the bar shows changed, and only
// that bar; a change made without drawing is drawn by the next call that
// asks for it.
TEST_F(ScrollBarTest, ACallRepaintsOnlyTheBarWhoseLookChanged) {
  SetRange(999, 100);
  SCROLLINFO across;
  across.fMask = SIF_RANGE | SIF_PAGE;
  across.nMax = 999;
  across.nPage = 100;
  SetScrollInfo(Window, SB_HORZ, &across, true);
  Headless->RunUntilIdle();
  const THeadlessBackend::TNativeWindow& native = *Headless->Native(Window);
  const int thickness = GetSystemMetrics(SM_CXVSCROLL);
  // The vertical bar ends above the horizontal bar, which runs along the bottom, so its height is
  // 100 - thickness.
  const TRect vertical{200 - thickness, 0, 200, 100 - thickness};
  const int presents = native.Presents;

  // Each call repeats what the bars already show, so none of them presents.
  SetRange(999, 100);
  SetScrollPos(Window, SB_VERT, 0, true);
  SetScrollRange(Window, SB_HORZ, 0, 999, true);
  SetScrollInfo(Window, SB_HORZ, &across, true);
  EXPECT_EQ(native.Presents, presents) << "the same again";

  SetScrollPos(Window, SB_VERT, 300, true);
  EXPECT_EQ(native.Presents, presents + 1);
  EXPECT_EQ(native.LastPresented, vertical) << "the vertical bar alone";

  SetScrollPos(Window, SB_VERT, 500, false);
  EXPECT_EQ(native.Presents, presents + 1) << "not drawn when asked not to";
  SetScrollPos(Window, SB_VERT, 500, true);
  EXPECT_EQ(native.Presents, presents + 2) << "drawn by the next call asking to";
  EXPECT_EQ(native.LastPresented, vertical);

  TSurface shown = Headless->Snapshot(Window);
  // RDW_UPDATENOW repaints the frame at once, and the result must equal what the bar-by-bar
  // presents left on screen.
  RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_TRUE(Headless->Snapshot(Window) == shown) << "as a whole repaint draws it";
}
