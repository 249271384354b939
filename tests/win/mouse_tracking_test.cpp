/*
 * Tests hover and leave tracking on one 100x100 window, with the pointer resting at (50, 50) and
 * earlier messages cleared before each test. Time moves only on the headless clock, so Wait
 * advances it and then drains the queue. One hover request yields at most one WM_MOUSEHOVER.
 * Moving out of the hover rectangle restarts the wait, and leaving the window drops a pending
 * hover. Queries report hover and leave requests separately.
 */
#include "platform/win/mouse_tracking.h"
#include "win_fixture.h"

class MouseTrackingTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Window = MakeTopLevel(Bounds(0, 0, 100, 100));
    Headless->MoveMouse({50, 50});
    Headless->RunUntilIdle();
    ClearReceived();
  }
  // Track always targets the fixture window. With HOVER_DEFAULT the wait is DefaultHoverTime, as
  // the first test's timing shows.
  bool Track(DWORD Flags, DWORD HoverTime = HOVER_DEFAULT) {
    TRACKMOUSEEVENT e;
    e.dwFlags = Flags;
    e.hwndTrack = Window;
    e.dwHoverTime = HoverTime;
    return TrackMouseEvent(&e);
  }
  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Headless->RunUntilIdle();
  }
  HWND Window = nullptr;
};

TEST_F(MouseTrackingTest, HoverComesOnceAfterThePointerRests) {
  ASSERT_TRUE(Track(TME_HOVER));
  Wait(DefaultHoverTime - 1);
  EXPECT_EQ(Count(Window, WM_MOUSEHOVER), 0);
  Wait(1);
  auto hovers = Received(WM_MOUSEHOVER);
  ASSERT_EQ(hovers.size(), 1u);
  EXPECT_EQ(LParamToPoint(hovers[0].LParam), (TPoint{50, 50}));
  Wait(DefaultHoverTime * 3);
  EXPECT_EQ(Count(Window, WM_MOUSEHOVER), 1);  // one request, one message
}

TEST_F(MouseTrackingTest, MovingOutOfTheHoverRectangleStartsTheWaitAgain) {
  Track(TME_HOVER, 100);
  // After 60 of the 100 ms, a one-pixel move stays inside the hover rectangle. The next 40 ms
  // therefore complete the wait, and the hover fires.
  Wait(60);
  Headless->MoveMouse({51, 51});  // within the rectangle: the wait goes on
  Wait(40);
  EXPECT_EQ(Count(Window, WM_MOUSEHOVER), 1);
  Track(TME_HOVER, 100);
  Wait(60);
  // A ten-pixel move leaves the rectangle, so the 100 ms count again from here. Sixty ms later
  // there is still no new hover, and 40 more bring it.
  Headless->MoveMouse({60, 60});
  Wait(60);
  EXPECT_EQ(Count(Window, WM_MOUSEHOVER), 1);
  Wait(40);
  EXPECT_EQ(Count(Window, WM_MOUSEHOVER), 2);
}

TEST_F(MouseTrackingTest, ALoopWaitingForNothingElseWakesForTheHover) {
  Track(TME_HOVER, 250);
  MSG message;
  ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));  // sleeps on the virtual clock until it is due
  EXPECT_EQ(message.message, UINT(WM_MOUSEHOVER));
}

TEST_F(MouseTrackingTest, QueryAndCancelSeeHoverAndLeaveApart) {
  Track(TME_HOVER | TME_LEAVE, 300);
  TRACKMOUSEEVENT q;
  q.dwFlags = TME_QUERY;
  TrackMouseEvent(&q);
  EXPECT_EQ(q.dwFlags, DWORD(TME_HOVER | TME_LEAVE));
  EXPECT_EQ(q.hwndTrack, Window);
  EXPECT_EQ(q.dwHoverTime, 300u);
  // Cancelling TME_HOVER alone keeps the leave request, as the next query shows.
  Track(TME_CANCEL | TME_HOVER);
  q.dwFlags = TME_QUERY;
  TrackMouseEvent(&q);
  EXPECT_EQ(q.dwFlags, DWORD(TME_LEAVE));
  Wait(1000);
  EXPECT_EQ(Count(Window, WM_MOUSEHOVER), 0);
  Headless->MoveMouse({500, 500});
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(Window, WM_MOUSELEAVE), 1);
  q.dwFlags = TME_QUERY;
  TrackMouseEvent(&q);
  // WM_MOUSELEAVE uses up the leave request, so the query reports no flags and no window.
  EXPECT_EQ(q.dwFlags, 0u);
  EXPECT_EQ(q.hwndTrack, nullptr);
}

TEST_F(MouseTrackingTest, LeavingBeforeTheHoverCancelsIt) {
  Track(TME_HOVER, 100);
  Headless->MoveMouse({500, 500});
  Wait(200);
  // The pointer left the window 100 ms before the hover was due, so no hover arrives.
  EXPECT_EQ(Count(Window, WM_MOUSEHOVER), 0);
  EXPECT_EQ(Count(Window, WM_MOUSELEAVE), 0);  // not asked for
}
