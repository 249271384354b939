/*
 * Drives the X11 backend's keyboard, pointer, focus and window-manager handling with synthetic
 * events sent from the observer connection, and checks the TInputEvent and TNativeWindowEvent
 * values the backend reports. Each test makes a form window, sends its events and pumps until the
 * expected number of events has been collected. The key table maps a keysym and a modifier state
 * to a virtual key, an extended flag and typed text; the button table maps X buttons to presses
 * and wheel steps.
 */
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using TKind = TInputEvent::TKind;

// One row per key: the keysym sent with a modifier state, then the virtual key, extended flag and
// text its press must report.
struct TKeyCase {
  unsigned long KeySym;
  unsigned State;
  UINT VirtualKey;
  bool Extended;
  const char* Text;
};

// Control with a letter types a control character, and keys that type nothing report empty text.
// Keypad Home becomes VK_NUMPAD7 and types 7 once Mod2 is set. Keypad Enter, right Control, Menu
// and the navigation keys are extended; left Shift, left Alt and F10 are not.
const TKeyCase KeyCases[] = {
    {XK_a, 0, 'A', false, "a"},
    {XK_a, ShiftMask, 'A', false, "A"},
    {XK_a, ControlMask, 'A', false, "\x01"},
    {XK_7, 0, '7', false, "7"},
    {XK_Return, 0, VK_RETURN, false, "\r"},
    {XK_Escape, 0, VK_ESCAPE, false, "\x1b"},
    {XK_BackSpace, 0, VK_BACK, false, "\b"},
    {XK_Tab, 0, VK_TAB, false, "\t"},
    {XK_space, 0, VK_SPACE, false, " "},
    {XK_Delete, 0, VK_DELETE, true, ""},
    {XK_Left, 0, VK_LEFT, true, ""},
    {XK_Next, 0, VK_NEXT, true, ""},
    {XK_F10, 0, VK_F10, false, ""},
    {XK_Shift_L, 0, VK_LSHIFT, false, ""},
    {XK_Control_R, 0, VK_RCONTROL, true, ""},
    {XK_Alt_L, 0, VK_LMENU, false, ""},
    {XK_Menu, 0, VK_APPS, true, ""},
    {XK_KP_Enter, 0, VK_RETURN, true, "\r"},
    {XK_KP_Home, 0, VK_HOME, false, ""},
    {XK_KP_Home, Mod2Mask, VK_NUMPAD7, false, "7"},  // Num Lock on
    {XK_comma, 0, VK_OEM_COMMA, false, ","},
};

}  // namespace

TEST_F(X11Test, KeysBecomeVirtualKeysAndTypedText) {
  TXId form = MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  for (const TKeyCase& c : KeyCases) {
    // Cleared each round, so indices 0 and 1 always hold this key's press and release.
    Input.clear();
    SendKey(form, c.KeySym, c.State, true);
    SendKey(form, c.KeySym, c.State, false);
    // The keysym is printed in hex on failure to name the failing row.
    ASSERT_TRUE(PumpUntil([&] { return Input.size() >= 2; })) << std::hex << c.KeySym;
    EXPECT_EQ(Input[0].Kind, TKind::KeyDown);
    EXPECT_EQ(Input[0].VirtualKey, c.VirtualKey) << std::hex << c.KeySym;
    EXPECT_EQ(Input[0].Extended, c.Extended) << std::hex << c.KeySym;
    EXPECT_EQ(Input[0].Text, c.Text) << std::hex << c.KeySym;
    EXPECT_EQ(Input[1].Kind, TKind::KeyUp);
    EXPECT_EQ(Input[1].VirtualKey, c.VirtualKey);
    // Releases carry no text, so each press types its text only once.
    EXPECT_EQ(Input[1].Text, "");
  }
}

TEST_F(X11Test, HeldKeysRepeatAsPressesWithOneRelease) {
  TXId form = MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  // Two presses with no release between them, as autorepeat delivers them, give two KeyDowns and
  // one KeyUp.
  SendKey(form, XK_BackSpace, 0, true);
  SendKey(form, XK_BackSpace, 0, true);
  SendKey(form, XK_BackSpace, 0, false);
  ASSERT_TRUE(PumpUntil([&] { return Input.size() >= 3; }));
  EXPECT_EQ(Input[0].Kind, TKind::KeyDown);
  EXPECT_EQ(Input[1].Kind, TKind::KeyDown);
  EXPECT_EQ(Input[2].Kind, TKind::KeyUp);
}

TEST_F(X11Test, AKeyWithoutCodeOrCharacterIsIgnored) {
  TXId form = MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  // Hyper has neither a virtual key nor text, so nothing is reported for it. The server delivers
  // in order, so seeing the b shows that the Hyper events were already handled.
  SendKey(form, XK_Hyper_L, 0, true);  // mapped on the server's keyboard, unknown to the platform
  SendKey(form, XK_Hyper_L, 0, false);
  SendKey(form, XK_b, 0, true);
  ASSERT_TRUE(PumpUntil([&] { return !Input.empty(); }));
  ASSERT_EQ(Input.size(), 1u);
  EXPECT_EQ(Input[0].VirtualKey, UINT('B'));
}

// Keys let go while another program has the focus never reach the program:
// it must not believe Alt is still held.
TEST_F(X11Test, LosingTheFocusReleasesHeldKeysAndReportsTheActivation) {
  TXId form = MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  SendFocus(form, true);
  SendKey(form, XK_Alt_L, 0, true);
  // The focus-in is reported as an activation, and the Alt press records Alt as held.
  ASSERT_TRUE(PumpUntil([&] { return !Input.empty() && !NativeEvents.empty(); }));
  EXPECT_EQ(NativeEvents[0].Kind, TNativeWindowEvent::TKind::Activate);
  EXPECT_EQ(NativeEvents[0].Window, FakeHandle(1));

  SendFocus(form, false);
  // The focus-out yields a KeyUp for the held Alt together with a deactivation.
  ASSERT_TRUE(PumpUntil([&] { return Input.size() >= 2 && NativeEvents.size() >= 2; }));
  EXPECT_EQ(Input[1].Kind, TKind::KeyUp);
  EXPECT_EQ(Input[1].VirtualKey, UINT(VK_LMENU));
  // A null window means the program itself lost the activation.
  EXPECT_EQ(NativeEvents[1].Window, nullptr);
}

TEST_F(X11Test, FocusMovingBetweenFormsIsOneActivation) {
  TXId first = MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  TXId second = MakeWindow(FakeHandle(2), Bounds(200, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  SendFocus(first, true);
  ASSERT_TRUE(PumpUntil([&] { return !NativeEvents.empty(); }));
  NativeEvents.clear();
  SendFocus(first, false);
  SendFocus(second, true);
  // No PumpUntil here: one sync and one poll handle the focus-out and focus-in together, and
  // exactly one activation, for the second form, must result, with no deactivation in between.
  Sync();
  Backend().PollInput();
  ASSERT_EQ(NativeEvents.size(), 1u);
  EXPECT_EQ(NativeEvents[0].Window, FakeHandle(2));
}

TEST_F(X11Test, ButtonsAndTheWheelBecomePointerInput) {
  TXId form = MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  struct TCase {
    unsigned Button;
    TKind Kind;
    TInputEvent::TButton Which;
    int Delta;
  };
  const TCase cases[] = {
      {Button1, TKind::ButtonDown, TInputEvent::TButton::Left, 0},
      {Button2, TKind::ButtonDown, TInputEvent::TButton::Middle, 0},
      {Button3, TKind::ButtonDown, TInputEvent::TButton::Right, 0},
      {Button4, TKind::Wheel, TInputEvent::TButton::Left, WHEEL_DELTA},
      {Button5, TKind::Wheel, TInputEvent::TButton::Left, -WHEEL_DELTA},
  };
  for (const TCase& c : cases) {
    Input.clear();
    SendButton(form, c.Button, {40, 50}, true);
    ASSERT_TRUE(PumpUntil([&] { return !Input.empty(); })) << c.Button;
    EXPECT_EQ(Input[0].Kind, c.Kind) << c.Button;
    // The point is the root position as sent, 40 by 50.
    EXPECT_EQ(Input[0].Point, Point(40, 50));
    // Wheel steps are WHEEL_DELTA each: positive for Button4, negative for Button5.
    if (c.Kind == TKind::Wheel) EXPECT_EQ(Input[0].WheelDelta, c.Delta);
    else EXPECT_EQ(Input[0].Button, c.Which);
  }

  // Wheel releases and the horizontal wheel give nothing; a release is a release.
  Input.clear();
  // The wheel release and the press of button 6 give nothing. Only the Button1 release at 41 by 52
  // is reported; it was sent last, so seeing it means the other two were already handled.
  SendButton(form, Button4, {40, 50}, false);
  SendButton(form, 6, {40, 50}, true);
  SendButton(form, Button1, {41, 52}, false);
  ASSERT_TRUE(PumpUntil([&] { return !Input.empty(); }));
  ASSERT_EQ(Input.size(), 1u);
  EXPECT_EQ(Input[0].Kind, TKind::ButtonUp);
  EXPECT_EQ(Input[0].Point, Point(41, 52));
}

TEST_F(X11Test, TheCloseBoxAndTheWindowManagerReachTheLayer) {
  TXId form = MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = form;
  close.xclient.message_type = ObserverAtom("WM_PROTOCOLS");
  close.xclient.format = 32;
  // The WM_DELETE_WINDOW message a window manager sends for the close box is reported as Close.
  close.xclient.data.l[0] = long(ObserverAtom("WM_DELETE_WINDOW"));
  XSendEvent(Observer, form, False, 0, &close);

  // A window manager reports a move by the user with a synthetic event in
  // screen coordinates.
  XEvent configure{};
  configure.xconfigure.type = ConfigureNotify;
  configure.xconfigure.event = form;
  configure.xconfigure.window = form;
  configure.xconfigure.x = 70;
  configure.xconfigure.y = 80;
  configure.xconfigure.width = 320;
  configure.xconfigure.height = 240;
  // The synthetic event's position is already in screen coordinates, so it becomes Bounds(70, 80,
  // 320, 240) unchanged.
  XSendEvent(Observer, form, False, StructureNotifyMask, &configure);

  // Both maximized atoms together in _NET_WM_STATE are reported as the Maximized state.
  Atom maximized[] = {Atom(ObserverAtom("_NET_WM_STATE_MAXIMIZED_VERT")),
                      Atom(ObserverAtom("_NET_WM_STATE_MAXIMIZED_HORZ"))};
  XChangeProperty(Observer, form, ObserverAtom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(maximized), 2);

  // The three events come back in the order they were sent: close, bounds, state.
  ASSERT_TRUE(PumpUntil([&] { return NativeEvents.size() >= 3; }));
  EXPECT_EQ(NativeEvents[0].Kind, TNativeWindowEvent::TKind::Close);
  EXPECT_EQ(NativeEvents[0].Window, FakeHandle(1));
  EXPECT_EQ(NativeEvents[1].Kind, TNativeWindowEvent::TKind::Bounds);
  EXPECT_EQ(NativeEvents[1].Bounds, Bounds(70, 80, 320, 240));
  EXPECT_EQ(NativeEvents[2].Kind, TNativeWindowEvent::TKind::State);
  EXPECT_EQ(NativeEvents[2].State, TNativeWindowState::Maximized);
}

TEST_F(X11Test, TheKeyboardLayoutAnswersLookups) {
  EXPECT_EQ(Backend().KeyScan(U'a'), std::optional<int>('A'));
  // An uppercase letter adds 0x100, the Shift bit of the high byte. A character that no key types
  // answers -1.
  EXPECT_EQ(Backend().KeyScan(U'A'), std::optional<int>('A' | 0x100));
  EXPECT_EQ(Backend().KeyScan(U'\r'), std::optional<int>(VK_RETURN));
  EXPECT_EQ(Backend().KeyScan(U'\u4E2D'), std::optional<int>(-1));
  EXPECT_EQ(Backend().CharOfVirtualKey('Q'), std::optional<char32_t>(U'Q'));
  EXPECT_EQ(Backend().CharOfVirtualKey(VK_OEM_COMMA), std::optional<char32_t>(U','));
  // A key with no character answers 0, not an empty value.
  EXPECT_EQ(Backend().CharOfVirtualKey(VK_LEFT), std::optional<char32_t>(0));
}
