/*
 * Tests of input routing in the window layer. They cover focus and activation messages with their
 * partner windows, the WM_MOUSEACTIVATE answer, capture and mouse-leave tracking, double-click
 * rules, and wheel routing to the focus. They also check the hit-test, set-cursor and move order,
 * system keys and repeat, context menu and help passed up the parents, swapped buttons with
 * DragDetect, and typed text becoming characters. Events go in through the headless backend and
 * are checked with the fixture's record of received messages.
 */
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/virtual_keys.h"
#include "win_fixture.h"

using InputTest = WinTest;
using TButton = TInputEvent::TButton;

// WM_KILLFOCUS carries the window taking the focus and WM_SETFOCUS the window losing it. The kill
// message is the last thing the old window hears.
TEST_F(InputTest, FocusMessagesCarryTheirPartner) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND a = MakeChild(form, Bounds(0, 0, 10, 10));
  HWND b = MakeChild(form, Bounds(20, 0, 10, 10));
  SetFocus(a);
  ClearReceived();
  EXPECT_EQ(SetFocus(b), a);
  auto kill = Received(WM_KILLFOCUS);
  auto set = Received(WM_SETFOCUS);
  ASSERT_EQ(kill.size(), 1u);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(kill[0].Window, a);
  EXPECT_EQ(HandleFromParam<HWND>(kill[0].WParam), b);
  EXPECT_EQ(set[0].Window, b);
  EXPECT_EQ(HandleFromParam<HWND>(set[0].WParam), a);
  EXPECT_EQ(MessagesOf(a).back(), UINT(WM_KILLFOCUS));
  // After the focus falls to none, SetFocus on the disabled window is refused and returns null.
  EnableWindow(b, false);  // a disabled window gives up the focus
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetFocus(b), nullptr);
}

// A WS_EX_NOACTIVATE popup shown with SW_SHOWNA can hold the focus while the form stays active.
// Keys follow the focus, not the active window.
TEST_F(InputTest, APopupWithoutActivationHoldsTheFocusAndGetsTheKeys) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  SetActiveWindow(form);
  HWND popup = MakeTopLevel(Bounds(0, 0, 50, 50), WS_POPUP, WS_EX_NOACTIVATE);
  ShowWindow(popup, SW_SHOWNA);
  SetFocus(popup);
  EXPECT_EQ(GetActiveWindow(), form);
  EXPECT_EQ(GetFocus(), popup);
  Headless->PressKey(VK_DOWN);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(popup, WM_KEYDOWN), 1);
  EXPECT_EQ(Count(form, WM_KEYDOWN), 0);
}

// The window losing activation hears first, with the new window in lParam. Then the new one gets
// WA_ACTIVE.
TEST_F(InputTest, ActivationMessagesGoToBothWindows) {
  HWND a = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND b = MakeTopLevel(Bounds(200, 0, 100, 100));
  SetActiveWindow(a);
  ClearReceived();
  SetActiveWindow(b);
  auto activates = Received(WM_ACTIVATE);
  ASSERT_EQ(activates.size(), 2u);
  EXPECT_EQ(activates[0].Window, a);
  EXPECT_EQ(LOWORD(activates[0].WParam), WA_INACTIVE);
  EXPECT_EQ(HandleFromParam<HWND>(activates[0].LParam), b);
  EXPECT_EQ(activates[1].Window, b);
  EXPECT_EQ(LOWORD(activates[1].WParam), WA_ACTIVE);
  EXPECT_EQ(GetFocus(), b);  // the default handling takes the focus
  EXPECT_EQ(Count(a, WM_NCACTIVATE), 1);
}

// The handler answers MA_NOACTIVATE only for bar. Returning nullopt leaves the other windows to
// the default handling.
TEST_F(InputTest, MouseActivateAnswerDecidesActivation) {
  HWND a = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND b = MakeTopLevel(Bounds(200, 0, 100, 100));
  HWND bar = MakeTopLevel(Bounds(400, 0, 100, 100));
  SetActiveWindow(a);
  Headless->RunUntilIdle();
  Handle(WM_MOUSEACTIVATE, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (w == bar) return MA_NOACTIVATE;
    return std::nullopt;
  });
  // The click on bar is delivered, but a stays active.
  Headless->Click({450, 50});
  Headless->RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(Count(bar, WM_LBUTTONDOWN), 1);
  // A click on b activates it, and the activation says it came from the mouse.
  Headless->Click({250, 50});
  Headless->RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(LOWORD(Received(WM_ACTIVATE).back().WParam), WA_CLICKACTIVE);
}

// The press takes the capture and the release gives it up, so every move between goes to a even
// over b.
TEST_F(InputTest, CaptureTakesTheMouseAndReleasingItTellsTheLoser) {
  HWND a = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND b = MakeTopLevel(Bounds(200, 0, 100, 100));
  Headless->RunUntilIdle();
  Handle(WM_LBUTTONDOWN, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    SetCapture(w);
    return 0;
  });
  Handle(WM_LBUTTONUP, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    ReleaseCapture();
    return 0;
  });
  Headless->MoveMouse({50, 50});
  Headless->ButtonDown();
  // Both the move and the release are queued before RunUntilIdle, so they reach the loop while the
  // capture is already set.
  Headless->MoveMouse({250, 50});  // over b, but a holds the capture
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  EXPECT_TRUE(Headless->PointerGrabbed() == false);
  EXPECT_EQ(Count(b, WM_MOUSEMOVE), 0);
  auto moves = Received(WM_MOUSEMOVE);
  EXPECT_EQ(moves.back().Window, a);
  EXPECT_EQ(LParamToPoint(moves.back().LParam), (TPoint{250, 50}));  // outside: beyond its client area
  auto msgs = MessagesOf(a);
  auto up = std::find(msgs.begin(), msgs.end(), UINT(WM_LBUTTONUP));
  ASSERT_NE(up, msgs.end());
  // ReleaseCapture runs inside the WM_LBUTTONUP handler, so WM_CAPTURECHANGED is the very next
  // message a gets.
  EXPECT_EQ(*(up + 1), UINT(WM_CAPTURECHANGED));
  EXPECT_EQ(GetCapture(), nullptr);
}

// One TME_LEAVE request gives at most one WM_MOUSELEAVE. Moves inside the window do not fire it,
// and coming back does not re-arm it.
TEST_F(InputTest, MouseLeaveFollowsTrackMouseEvent) {
  HWND a = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND b = MakeTopLevel(Bounds(200, 0, 100, 100));
  Headless->MoveMouse({50, 50});
  Headless->RunUntilIdle();
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = a;
  TrackMouseEvent(&track);
  Headless->MoveMouse({60, 60});
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(a, WM_MOUSELEAVE), 0);
  Headless->MoveMouse({250, 50});
  Headless->MoveMouse({50, 50});
  Headless->MoveMouse({250, 50});
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);  // one request, one message
  // A request made while the pointer is outside the window answers at once.
  TRACKMOUSEEVENT elsewhere;
  elsewhere.dwFlags = TME_LEAVE;
  elsewhere.hwndTrack = a;  // the pointer is not over a: the leave comes at once
  TrackMouseEvent(&elsewhere);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(a, WM_MOUSELEAVE), 2);
  EXPECT_EQ(Count(b, WM_MOUSELEAVE), 0);
}

// dbl's class has CS_DBLCLKS and plain's has not. A double click also needs the second press
// within the time limit and near the first one.
TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndDistance) {
  HWND plain = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND dbl = MakeTopLevel(Bounds(200, 0, 100, 100), WS_POPUP | WS_VISIBLE, 0, true);
  Headless->RunUntilIdle();
  struct TCase {
    HWND Window;
    TPoint First, Second;
    DWORD Gap;
    bool Double;
  } cases[] = {
      {dbl, {250, 50}, {251, 51}, 100, true},
      {dbl, {250, 50}, {250, 50}, 600, false},  // too slow
      {dbl, {250, 50}, {260, 50}, 100, false},  // too far
      {plain, {50, 50}, {50, 50}, 100, false},  // class without CS_DBLCLKS
  };
  for (const TCase& c : cases) {
    ClearReceived();
    // The 2000 ms step keeps each case's first click from pairing with the last click of the case
    // before.
    Headless->AdvanceClock(2000);
    Headless->Click(c.First);
    Headless->RunUntilIdle();
    Headless->AdvanceClock(c.Gap);
    Headless->Click(c.Second);
    Headless->RunUntilIdle();
    EXPECT_EQ(Count(c.Window, WM_LBUTTONDBLCLK), c.Double ? 1 : 0);
    // A double click replaces the second WM_LBUTTONDOWN, so the count is 1 for a double and 2
    // otherwise.
    EXPECT_EQ(Count(c.Window, WM_LBUTTONDOWN), c.Double ? 1 : 2);
  }
  // Three quick clicks give down, double, down. The third is not paired with the second.
  ClearReceived();  // a third click is a single one again
  Headless->AdvanceClock(2000);
  for (int i = 0; i < 3; ++i) Headless->Click({250, 50});
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(dbl, WM_LBUTTONDBLCLK), 1);
  EXPECT_EQ(Count(dbl, WM_LBUTTONDOWN), 2);
}

// The pointer is over b, but the focus is in a, so a gets the wheel with its signed delta.
TEST_F(InputTest, WheelGoesToTheFocusNotToTheWindowUnderThePointer) {
  HWND a = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND b = MakeTopLevel(Bounds(200, 0, 100, 100));
  SetFocus(a);
  Headless->MoveMouse({250, 50});
  Headless->Wheel(-120);
  Headless->RunUntilIdle();
  auto wheels = Received(WM_MOUSEWHEEL);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].Window, a);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].WParam), -120);
  EXPECT_EQ(Count(b, WM_MOUSEWHEEL), 0);
}

// On every move, hit test comes first, then set cursor, then the mouse message. At x 95 the hit
// test finds the vertical scroll bar, so the move becomes its non-client twin with HTVSCROLL in
// wParam.
TEST_F(InputTest, HitTestThenSetCursorOnEveryMoveAndNonClientTwins) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  Headless->RunUntilIdle();
  ClearReceived();
  Headless->MoveMouse({10, 10});
  Headless->MoveMouse({95, 10});  // over the scroll bar
  Headless->RunUntilIdle();
  std::vector<UINT> expected{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCHITTEST, WM_SETCURSOR, WM_NCMOUSEMOVE};
  EXPECT_EQ(MessagesOf(w), expected);
  EXPECT_EQ(Received(WM_NCMOUSEMOVE)[0].WParam, WPARAM(HTVSCROLL));
}

// While Alt is down, keys become system messages and 'F' translates to WM_SYSCHAR 'f'. F10 alone
// is a system key too. Each repeat of a held Backspace gives its own keydown and '\b'.
TEST_F(InputTest, KeyGenerationForAltF10AndRepeat) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  SetFocus(w);
  Headless->KeyDown(VK_MENU);
  Headless->PressKey('F');
  Headless->KeyUp(VK_MENU);
  Headless->PressKey(VK_F10);
  Headless->KeyDown(VK_BACK);
  Headless->KeyDown(VK_BACK);
  Headless->KeyDown(VK_BACK);
  Headless->KeyUp(VK_BACK);
  Headless->RunUntilIdle();
  std::vector<std::pair<UINT, WPARAM>> keys;
  for (auto& r : KeyMessages()) keys.push_back({r.Message, r.WParam});
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'F'}, {WM_SYSCHAR, 'f'}, {WM_SYSKEYUP, 'F'},
      {WM_SYSKEYUP, VK_MENU},   {WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10},
      {WM_KEYDOWN, VK_BACK},    {WM_CHAR, '\b'},      {WM_KEYDOWN, VK_BACK}, {WM_CHAR, '\b'},
      {WM_KEYDOWN, VK_BACK},    {WM_CHAR, '\b'},      {WM_KEYUP, VK_BACK}};
  EXPECT_EQ(keys, expected);
  // After the release the key reads as up both in the message state and in the device state; a
  // non-negative value means the high bit is clear.
  EXPECT_EQ(GetKeyState(VK_BACK), 0);
  EXPECT_GE(GetAsyncKeyState(VK_BACK), 0);
}

// A right click, the Apps key and Shift+F10 each give one WM_CONTEXTMENU.
TEST_F(InputTest, ContextMenuComesFromTheDefaultHandlingOnly) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeChild(form, Bounds(10, 10, 50, 50));
  SetFocus(child);
  Headless->Click({20, 30}, TButton::Right);
  Headless->PressKey(VK_APPS);
  Headless->KeyDown(VK_SHIFT);
  Headless->PressKey(VK_F10);
  Headless->KeyUp(VK_SHIFT);
  Headless->RunUntilIdle();
  auto menus = Received(WM_CONTEXTMENU);
  std::vector<HWND> windows;
  for (auto& m : menus) windows.push_back(m.Window);
  // Each comes to the child and is passed up to the form by the default.
  EXPECT_EQ(windows, (std::vector<HWND>{child, form, child, form, child, form}));
  // The mouse one carries the click point.
  EXPECT_EQ(LParamToPoint(menus[0].LParam), (TPoint{20, 30}));
  // The keyboard ones carry -1,-1 in place of a point.
  EXPECT_EQ(menus[2].LParam, MAKELPARAM(-1, -1));
}

// F1 sends WM_HELP to the focused child, and the default handling passes it on to the form.
TEST_F(InputTest, F1SendsHelpUpTheParents) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeChild(form, Bounds(10, 10, 50, 50));
  // The record lives only while the message is handled: read it then.
  HWND item = nullptr;
  // Declared before the lambda, so the lambda captures it by reference and sees the old procedure
  // assigned by SubclassWindow.
  WNDPROC former;
  former = SubclassWindow(form, [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_HELP) item = RecordOf<WM_HELP>(lp)->hItemHandle;
    return CallWindowProc(former, hwnd, m, wp, lp);
  });
  SetFocus(child);
  Headless->PressKey(VK_F1);
  Headless->RunUntilIdle();
  auto help = Received(WM_HELP);
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].Window, child);
  EXPECT_EQ(help[1].Window, form);
  EXPECT_EQ(item, child);
  // Putting the former procedure back keeps the lambda and its references from outliving the test.
  SubclassWindow(form, former);
}

// With buttons swapped, the physical left button arrives as a right-button message, and
// GetAsyncKeyState reports it as VK_RBUTTON as well.
TEST_F(InputTest, SwappedButtonsAndDragDetect) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  Headless->RunUntilIdle();
  SwapMouseButton(true);
  Headless->Click({10, 10}, TButton::Left);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_RBUTTONDOWN), 1);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
  Headless->ButtonDown(TButton::Left);  // the device state swaps too
  EXPECT_LT(GetAsyncKeyState(VK_RBUTTON), 0);
  EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
  Headless->ButtonUp(TButton::Left);
  Headless->RunUntilIdle();
  EXPECT_GE(GetAsyncKeyState(VK_RBUTTON), 0);
  // Swapped back, so that the presses below count as left again.
  SwapMouseButton(false);
  // The drag rectangle is SM_CXDRAG x SM_CYDRAG (4 x 4) centred on the press,
  // its right and bottom edges outside.
  struct TCase {
    TPoint Moved;
    bool Dragged;
  } cases[] = {{{11, 10}, false}, {{12, 10}, true}, {{8, 10}, false}, {{7, 10}, true},
               {{10, 8}, false},  {{10, 12}, true}, {{30, 30}, true}};
  for (const TCase& c : cases) {
    Headless->MoveMouse(c.Moved);
    // The release is queued after the move, so DragDetect reads the move and then ends at the
    // release.
    Headless->ButtonUp();
    EXPECT_EQ(DragDetect(w, {10, 10}), c.Dragged) << c.Moved.X << "," << c.Moved.Y;
    Headless->RunUntilIdle();
  }
}

// The character comes from the event's text and not from the virtual key 'E'. The two UTF-8 bytes
// become a single WM_CHAR carrying 0xE9.
TEST_F(InputTest, TextTypedByTheDeviceBecomesTheCharacters) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  SetFocus(w);
  TInputEvent key;
  key.Kind = TInputEvent::TKind::KeyDown;
  key.VirtualKey = 'E';
  key.Text = "\xC3\xA9";  // what a layout with accents typed
  QueueInputEvent(key);
  Headless->RunUntilIdle();
  auto chars = Received(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].WParam, 0xE9u);
}
