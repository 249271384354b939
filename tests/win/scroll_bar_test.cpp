#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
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
  EXPECT_EQ(ClientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));
  ASSERT_EQ(widthsSeenInSize.size(), 1u);  // sent before SetScrollInfo returned
  EXPECT_EQ(widthsSeenInSize[0], 184);
  SetRange(99, 100);  // the page covers the range
  EXPECT_EQ(ClientWidth(), 200);
  EXPECT_EQ(widthsSeenInSize.size(), 2u);
  SetRange(99, 100, SIF_DISABLENOSCROLL);  // kept, disabled
  EXPECT_EQ(ClientWidth(), 184);
}

TEST_F(ScrollBarTest, PositionIsClampedToRangeLessPage) {
  SetRange(999, 100);
  EXPECT_EQ(SetScrollPos(Window, SB_VERT, 5000, true), 0);
  EXPECT_EQ(GetScrollPos(Window, SB_VERT), 900);
  EXPECT_EQ(SetScrollPos(Window, SB_VERT, -4, true), 900);
  EXPECT_EQ(GetScrollPos(Window, SB_VERT), 0);
}

TEST_F(ScrollBarTest, ArrowScrollsAtOnceAndRepeatsWhileHeld) {
  SetRange(999, 100);
  TRect bar;
  GetWindowRect(Window, &bar);
  TPoint downArrow{bar.Right - 8, bar.Bottom - 8};
  Headless->MoveMouse(downArrow);
  Headless->ButtonDown();
  // The loop started by the press waits: first the repeat delay, then
  // repeats, then the release.
  Headless->OnWait([] {});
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
  EXPECT_EQ(codes, (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  ASSERT_EQ(trackPositions.size(), 2u);
  EXPECT_GT(trackPositions[0], 65535);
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
