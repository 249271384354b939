/*
 * Tests the modal move/size loop and system commands on a 200x150 framed popup at (100, 100). Drag
 * presses the button and queues actions for the headless backend to run each time the loop waits.
 * The loop thus sees mouse moves, a release, a key or a lost capture, in that order. The tests
 * check the final rectangle and the WM_ENTERSIZEMOVE to WM_EXITSIZEMOVE bracket. They also cover
 * handler edits through WM_MOVING, WM_SIZING and WM_GETMINMAXINFO, the lone Alt and F10 menu key,
 * and minimise, maximise, restore and close through WM_SYSCOMMAND.
 */
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/monitors.h"
#include "platform/win/virtual_keys.h"
#include "win_fixture.h"

namespace {
// The caption gives a title bar to drag, and the thick frame gives edges to size.
constexpr DWORD FramedPopup = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME;

class MoveSizeLoopTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Window = MakeTopLevel(Bounds(100, 100, 200, 150), FramedPopup);
    Headless->RunUntilIdle();
    ClearReceived();
  }
  // Presses at Start, then the loop sees each action in turn when it waits.
  void Drag(TPoint Start, std::vector<std::function<void()>> Steps) {
    Headless->AdvanceClock(GetDoubleClickTime() + 1);  // a press, not the second of a double click
    Headless->MoveMouse(Start);
    Headless->ButtonDown();
    // The steps are queued before RunUntilIdle delivers the press. Once the loop starts, its waits
    // are the only points where the test can act.
    for (auto& step : Steps) Headless->OnWait(std::move(step));
    Headless->RunUntilIdle();
  }
  TRect WindowRect() {
    TRect r;
    GetWindowRect(Window, &r);
    return r;
  }
  // Only the four loop messages are kept, so other traffic such as WM_SIZE or paints cannot
  // disturb the expected sequences.
  std::vector<UINT> LoopMessages() {
    std::vector<UINT> seen;
    for (UINT m : MessagesOf(Window))
      if (m == WM_ENTERSIZEMOVE || m == WM_MOVING || m == WM_SIZING || m == WM_EXITSIZEMOVE) seen.push_back(m);
    return seen;
  }
  // This point is 50 across and 10 down from the window's corner. The first test shows it hits the
  // caption.
  TPoint Caption() const { return {150, 110}; }
  HWND Window = nullptr;
};
}  // namespace

TEST_F(MoveSizeLoopTest, DraggingTheCaptionMovesTheWindowInsideALoop) {
  Drag(Caption(), {[&] { Headless->MoveMouse({170, 130}); }, [&] { Headless->ButtonUp(); }});
  // The drag from (150, 110) to (170, 130) moves the window by (20, 20), to (120, 120), and keeps
  // its 200x150 size.
  EXPECT_EQ(WindowRect(), Bounds(120, 120, 200, 150));
  EXPECT_EQ(LoopMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
  auto commands = Received(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // The press arrives as SC_MOVE combined with the hit-test code, HTCAPTION, and this command is
  // what runs the loop.
  EXPECT_EQ(commands[0].WParam, SC_MOVE | WPARAM(HTCAPTION));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MoveSizeLoopTest, AMovingHandlerEditsTheRectangle) {
  Handle(WM_MOVING, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    TRect& r = *RecordOf<WM_SIZING>(lp);
    // The first drag proposes (130, 130). Since 130 % 50 is 30, it snaps back to (100, 100), so
    // the window does not move. The second drag, by (60, 60), proposes (160, 160), which snaps to
    // (150, 150).
    OffsetRect(r, -(r.Left % 50), -(r.Top % 50));  // snap to a 50-pixel grid
    return 1;
  });
  Drag(Caption(), {[&] { Headless->MoveMouse({180, 140}); }, [&] { Headless->ButtonUp(); }});
  EXPECT_EQ(WindowRect(), Bounds(100, 100, 200, 150));
  Drag(Caption(), {[&] { Headless->MoveMouse({210, 170}); }, [&] { Headless->ButtonUp(); }});
  EXPECT_EQ(WindowRect(), Bounds(150, 150, 200, 150));
}

TEST_F(MoveSizeLoopTest, SizingAnEdgeKeepsTheOppositeEdgeAndTheMinimumSize) {
  Handle(WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    RecordOf<WM_GETMINMAXINFO>(lp)->ptMinTrackSize = {150, 100};
    return 0;
  });
  std::vector<WPARAM> edges;
  Handle(WM_SIZING, [&](HWND, UINT, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    edges.push_back(wp);
    return std::nullopt;
  });
  // The window spans x 100 to 300, so x 101 is on its left edge. Moving to 131 proposes width 170.
  // Moving to 261 would leave width 40, so the minimum of 150 holds the left edge at 300 - 150 =
  // 150.
  Drag({101, 175}, {[&] { Headless->MoveMouse({131, 175}); },   // 30 narrower
                    [&] { Headless->MoveMouse({261, 175}); },   // far past the minimum
                    [&] { Headless->ButtonUp(); }});
  EXPECT_EQ(WindowRect(), Bounds(150, 100, 150, 150));
  // Each move inside the loop sends one WM_SIZING naming the dragged edge, WMSZ_LEFT.
  EXPECT_EQ(edges, (std::vector<WPARAM>{WMSZ_LEFT, WMSZ_LEFT}));
  // (299, 249) is the bottom-right corner of the 150x150 window at (150, 100). Moving it by (20,
  // 10) gives 170x160.
  Drag({299, 249}, {[&] { Headless->MoveMouse({319, 259}); }, [&] { Headless->ButtonUp(); }});
  EXPECT_EQ(WindowRect(), Bounds(150, 100, 170, 160));
}

TEST_F(MoveSizeLoopTest, TrackingLimitsSetBeforeTheDefaultHandlingStay) {
  Handle(WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    RecordOf<WM_GETMINMAXINFO>(lp)->ptMaxTrackSize = {220, 160};
    return std::nullopt;  // on to DefWindowProc
  });
  // Moving the bottom-right corner by (100, 100) would make the window 300x250. The maximum track
  // size caps it at 220x160, and the top-left corner stays where it was.
  Drag({299, 249}, {[&] { Headless->MoveMouse({399, 349}); }, [&] { Headless->ButtonUp(); }});
  EXPECT_EQ(WindowRect(), Bounds(100, 100, 220, 160));
}

TEST_F(MoveSizeLoopTest, EscapePutsTheWindowBack) {
  // After a move far away, Escape restores the rectangle the loop started with.
  Drag(Caption(), {[&] { Headless->MoveMouse({300, 300}); }, [&] { Headless->PressKey(VK_ESCAPE); }});
  EXPECT_EQ(WindowRect(), Bounds(100, 100, 200, 150));
  EXPECT_EQ(LoopMessages().back(), UINT(WM_EXITSIZEMOVE));
  EXPECT_EQ(GetCapture(), nullptr);
  // Escape ended the loop while the button was still held, so the button is released here.
  Headless->ButtonUp();
  Headless->RunUntilIdle();
}

TEST_F(MoveSizeLoopTest, ALostCaptureEndsTheLoopWhereItIs) {
  Drag(Caption(), {[&] { Headless->MoveMouse({160, 120}); },
                   [&] {
                     // The first move put the window at (110, 110). Losing capture ends the loop
                     // there, and the later move to (200, 200) has no effect.
                     ReleaseCapture();
                     Headless->MoveMouse({200, 200});
                   }});
  EXPECT_EQ(WindowRect(), Bounds(110, 110, 200, 150));
  EXPECT_EQ(LoopMessages().back(), UINT(WM_EXITSIZEMOVE));
  Headless->ButtonUp();
  Headless->RunUntilIdle();
}

TEST_F(MoveSizeLoopTest, AltAloneAndF10AskTheActiveWindowForItsMenu) {
  auto keyMenus = [&] {
    int n = 0;
    // Only SC_KEYMENU commands sent to the top-level window are counted. Clearing afterwards makes
    // each check see just what followed the previous one.
    for (auto& r : Received(WM_SYSCOMMAND)) n += r.WParam == SC_KEYMENU && r.Window == Window;
    ClearReceived();
    return n;
  };
  HWND child = MakeChild(Window, Bounds(0, 0, 50, 50));
  // Focus is on the child, yet SC_KEYMENU is expected at its top-level window.
  SetFocus(child);
  Headless->PressKey(VK_MENU);
  Headless->RunUntilIdle();
  EXPECT_EQ(keyMenus(), 1);
  Headless->PressKey(VK_F10);
  Headless->RunUntilIdle();
  EXPECT_EQ(keyMenus(), 1);

  Headless->KeyDown(VK_MENU);
  Headless->PressKey('F');  // Alt+F: a shortcut, not the menu key
  Headless->KeyUp(VK_MENU);
  Headless->KeyDown(VK_SHIFT);
  Headless->PressKey(VK_F10);  // the context menu
  Headless->KeyUp(VK_SHIFT);
  Headless->KeyDown(VK_MENU);
  // Alt is held during a click, so it is not a lone Alt press and raises no menu.
  Headless->Click({150, 200});
  Headless->KeyUp(VK_MENU);
  Headless->RunUntilIdle();
  EXPECT_EQ(keyMenus(), 0);
}

TEST_F(MoveSizeLoopTest, SystemCommandsMinimiseMaximiseRestoreAndClose) {
  // A WS_POPUP created with Window as its parent is owned by Window.
  HWND owned = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, Window);
  SendMessage(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(Window));
  EXPECT_FALSE(IsWindowVisible(owned));  // owned windows hide with their owner
  SendMessage(Window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(Window));
  EXPECT_TRUE(IsWindowVisible(owned));
  // Restoring from minimised returns the window to its normal rectangle.
  EXPECT_EQ(WindowRect(), Bounds(100, 100, 200, 150));

  ClearReceived();
  SendMessage(Window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(Window));
  // Maximising fills the work area of the monitor under (100, 100), which is smaller than the
  // monitor itself.
  EXPECT_EQ(WindowRect(), WorkAreaAt({100, 100}));
  auto sizes = Received(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().WParam, WPARAM(SIZE_MAXIMIZED));
  SendMessage(Window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(Window));
  EXPECT_EQ(WindowRect(), Bounds(100, 100, 200, 150));

  SendMessage(Window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  SendMessage(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  SendMessage(Window, WM_SYSCOMMAND, SC_RESTORE, 0);  // back to the normal place, not the maximised one
  EXPECT_EQ(WindowRect(), Bounds(100, 100, 200, 150));

  SendMessage(Window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(Window));
  // Closing the owner destroys the owned window with it.
  EXPECT_FALSE(IsWindow(owned));
}
