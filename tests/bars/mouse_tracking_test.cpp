// Mouse-leave tracking of bar windows, through the window system and through
// the timer that stands in where the window system cannot track.
#include <gtest/gtest.h>

#include <algorithm>

#include "bars/windows/mouse_tracking.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/messages.h"
#include "tests/bars/bars_fixture.h"

namespace {

// A 100 x 100 panel at (10, 10) on a shown form. Messages are logged from the start, so
// WM_MOUSELEAVE can be counted per window.
class MouseTrackingTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    Form->SetBounds(0, 0, 300, 200);
    Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(10, 10, 100, 100);
    Form->Show();
    Headless->StartMessageLog();
  }

  void TearDown() override {
    Headless->StopMessageLog();
    // Some tests switch to the timer path; this turns system tracking back on so later tests do
    // not inherit that path.
    SetSystemMouseTracking(true);
    BarsTest::TearDown();
  }

  // Counts the WM_MOUSELEAVE messages logged for one window since logging began.
  int Leaves(HWND Window) const {
    std::vector<UINT> messages = Headless->MessagesOf(Window);
    return int(std::count(messages.begin(), messages.end(), UINT(WM_MOUSELEAVE)));
  }

  // ProcessMessages lets the mouse messages of the move arrive before the test checks tracking.
  void PointAt(HWND Window, TPoint Client) {
    ClientToScreen(Window, &Client);
    Headless->MoveMouse(Client);
    Application->ProcessMessages();
  }

  // Advances the headless clock, then runs messages so that timers now due fire.
  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Application->ProcessMessages();
  }

  TPanel* Panel = nullptr;
};

TEST_F(MouseTrackingTest, StoppingTellsTheWindowAtOnceOnBothPaths) {
  // true tracks through the window system, false through the timer.
  for (bool system : {true, false}) {
    SetSystemMouseTracking(system);
    PointAt(Panel->Handle(), {5, 5});
    StartMouseTracking(Panel->Handle());
    EXPECT_TRUE(IsMouseTracked(Panel->Handle())) << system;
    int before = Leaves(Panel->Handle());
    StopMouseTracking(Panel->Handle());
    EXPECT_EQ(Leaves(Panel->Handle()), before + 1) << system;
    EXPECT_FALSE(IsMouseTracked(Panel->Handle())) << system;
    // A second stop finds the window untracked, so it must send no further leave.
    StopMouseTracking(Panel->Handle());
    EXPECT_EQ(Leaves(Panel->Handle()), before + 1) << "an untracked window hears nothing";
  }
}

TEST_F(MouseTrackingTest, TheTimerCountsALeaveOnlyWhenTheDeepestWindowDiffers) {
  SetSystemMouseTracking(false);
  PointAt(Form->Handle(), {150, 150});
  StartMouseTracking(Form->Handle());
  PointAt(Panel->Handle(), {5, 5});
  // At 49 ms the timer has not looked yet. The next millisecond reaches 50, where it sees the
  // panel, not the form, as the deepest window.
  Wait(49);
  EXPECT_TRUE(IsMouseTracked(Form->Handle())) << "not yet looked";
  Wait(1);
  EXPECT_FALSE(IsMouseTracked(Form->Handle())) << "its child is the deepest window under the pointer";
  EXPECT_EQ(Leaves(Form->Handle()), 1);

  StartMouseTracking(Panel->Handle());
  // (60, 60) is still inside the 100 x 100 panel, so 200 ms of checks find the same window and
  // count no leave.
  PointAt(Panel->Handle(), {60, 60});
  Wait(200);
  EXPECT_TRUE(IsMouseTracked(Panel->Handle()));
  EXPECT_EQ(Leaves(Panel->Handle()), 0);
  StartMouseTracking(Form->Handle());
  EXPECT_EQ(Leaves(Panel->Handle()), 1) << "one window at a time: the former one is told it was left";
  EXPECT_TRUE(IsMouseTracked(Form->Handle()));
  Form->Hide();
  // The hidden form is no longer the deepest window under the pointer, so the next check at 50 ms
  // ends its tracking.
  Wait(50);
  EXPECT_FALSE(IsMouseTracked(Form->Handle()));
}

}  // namespace
