// What the window manager does to a form reaches the program as sent
// messages, so the call-window hook sees each of them before the window.
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/message_codes.h"
#include "tests/win/win_fixture.h"

namespace {

// A copy of one hooked call, with the `WINDOWPOS` flags read while the record was still valid.
struct TSeen {
  HWND Window;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
  UINT PosFlags;  // of a WINDOWPOS record
};

// Two visible overlapped forms, plus a call-window hook that records the watched messages before
// each window receives them.
class WindowManagerMessagesTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Form = MakeTopLevel(Bounds(0, 0, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Other = MakeTopLevel(Bounds(400, 0, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Hook = SetThreadHook(WH_CALLWNDPROC, [this](int Code, WPARAM WParam, LPARAM LParam) {
      const auto* call = reinterpret_cast<const CWPSTRUCT*>(LParam);
      UINT flags = 0;
      // `lParam` points at a record that is only valid during the call, so the flags are copied
      // now rather than later.
      if (call->message == WM_WINDOWPOSCHANGING) flags = RecordOf<WM_WINDOWPOSCHANGING>(call->lParam)->flags;
      if (call->message == WM_WINDOWPOSCHANGED) flags = RecordOf<WM_WINDOWPOSCHANGED>(call->lParam)->flags;
      if (Watched(call->message)) Seen.push_back({call->hwnd, call->message, call->wParam, call->lParam, flags});
      // Passing the call on keeps other hooks and the window's own handling running.
      return CallNextHook(Hook, Code, WParam, LParam);
    });
  }

  void TearDown() override {
    // The hook captures `this`, so it is removed before the window system is shut down.
    RemoveThreadHook(Hook);
    WinTest::TearDown();
  }

  static bool Watched(UINT Message) {
    switch (Message) {
      case WM_ACTIVATE:
      case WM_ACTIVATEAPP:
      case WM_NCACTIVATE:
      case WM_SYSCOMMAND:
      case WM_WINDOWPOSCHANGING: return true;
      default: return false;
    }
  }

  // Builds a window manager event for one window and has the backend act on it. `State` matters
  // only for the `State` kind.
  void Report(TNativeWindowEvent::TKind Kind, HWND Window,
              TNativeWindowState State = TNativeWindowState::Normal) {
    TNativeWindowEvent event;
    event.Kind = Kind;
    event.Window = Window;
    event.State = State;
    Headless->SimulateWindowManager(event);
  }

  std::vector<TSeen> SeenBy(HWND Window, UINT Message) const {
    std::vector<TSeen> found;
    for (const TSeen& seen : Seen)
      if (seen.Window == Window && seen.Message == Message) found.push_back(seen);
    return found;
  }

  HWND Form = nullptr;
  HWND Other = nullptr;
  HHOOK Hook = nullptr;
  std::vector<TSeen> Seen;
};

using K = TNativeWindowEvent::TKind;

TEST_F(WindowManagerMessagesTest, FocusMovesNameTheOtherWindowAndLeavingTheProgramNamesNone) {
  // Activating `Form` first and then clearing the record means the checks see only the switch to
  // `Other`.
  Report(K::Activate, Form);
  Seen.clear();
  Report(K::Activate, Other);
  ASSERT_EQ(SeenBy(Form, WM_ACTIVATE).size(), 1u);
  EXPECT_EQ(LOWORD(SeenBy(Form, WM_ACTIVATE)[0].WParam), WA_INACTIVE);
  // Each side of the switch names the other window in `LParam`.
  EXPECT_EQ(SeenBy(Form, WM_ACTIVATE)[0].LParam, HandleToLParam(Other));
  EXPECT_EQ(SeenBy(Form, WM_NCACTIVATE).at(0).WParam, 0u);
  ASSERT_EQ(SeenBy(Other, WM_ACTIVATE).size(), 1u);
  EXPECT_EQ(LOWORD(SeenBy(Other, WM_ACTIVATE)[0].WParam), WA_ACTIVE);
  EXPECT_EQ(SeenBy(Other, WM_ACTIVATE)[0].LParam, HandleToLParam(Form));
  EXPECT_EQ(SeenBy(Other, WM_NCACTIVATE).at(0).WParam, 1u);
  EXPECT_TRUE(SeenBy(Other, WM_ACTIVATEAPP).empty()) << "the program stayed active";

  Seen.clear();
  // A null window stands for another program. `Other` is told of no successor and receives
  // `WM_ACTIVATEAPP` with 0.
  Report(K::Activate, nullptr);
  EXPECT_EQ(SeenBy(Other, WM_ACTIVATE).at(0).LParam, 0) << "another program's window is none";
  EXPECT_EQ(SeenBy(Other, WM_ACTIVATEAPP).at(0).WParam, 0u);
  Seen.clear();
  // Coming back from another program, `Form` gets `WM_ACTIVATEAPP` with 1, and `LParam` 0 because
  // the previous window was not the program's.
  Report(K::Activate, Form);
  EXPECT_EQ(SeenBy(Form, WM_ACTIVATEAPP).at(0).WParam, 1u);
  EXPECT_EQ(SeenBy(Form, WM_ACTIVATE).at(0).LParam, 0);
}

TEST_F(WindowManagerMessagesTest, MinimisingAndRestoringAreSystemCommandsThatHideAndShowTheForm) {
  Report(K::Activate, Form);
  Seen.clear();
  // Minimising reaches the form as `SC_MINIMIZE`, then hides it and deactivates it.
  Report(K::State, Form, TNativeWindowState::Minimized);
  ASSERT_FALSE(SeenBy(Form, WM_SYSCOMMAND).empty());
  EXPECT_EQ(SeenBy(Form, WM_SYSCOMMAND)[0].WParam, WPARAM(SC_MINIMIZE));
  EXPECT_TRUE(IsIconic(Form));
  bool hidden = false;
  // Any position change carrying the hide flag is enough.
  for (const TSeen& seen : SeenBy(Form, WM_WINDOWPOSCHANGING)) hidden |= (seen.PosFlags & SWP_HIDEWINDOW) != 0;
  EXPECT_TRUE(hidden);
  EXPECT_EQ(LOWORD(SeenBy(Form, WM_ACTIVATE).at(0).WParam), WA_INACTIVE);

  Seen.clear();
  Report(K::State, Form, TNativeWindowState::Normal);
  EXPECT_EQ(SeenBy(Form, WM_SYSCOMMAND).at(0).WParam, WPARAM(SC_RESTORE));
  bool shown = false;
  for (const TSeen& seen : SeenBy(Form, WM_WINDOWPOSCHANGING)) shown |= (seen.PosFlags & SWP_SHOWWINDOW) != 0;
  EXPECT_TRUE(shown);
  EXPECT_FALSE(IsIconic(Form));

  Seen.clear();
  Report(K::State, Form, TNativeWindowState::Maximized);
  EXPECT_EQ(SeenBy(Form, WM_SYSCOMMAND).at(0).WParam, WPARAM(SC_MAXIMIZE));
  Seen.clear();
  Report(K::Close, Form);
  EXPECT_EQ(SeenBy(Form, WM_SYSCOMMAND).at(0).WParam, WPARAM(SC_CLOSE));
}

TEST_F(WindowManagerMessagesTest, RestoringShowsOnlyTheOwnedWindowsThatMinimisingHid) {
  // A popup created with `Form` as parent is owned by `Form`.
  HWND shown = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, Form);
  HWND hidden = CreateWindowEx(0, "Recorder", "", WS_POPUP, 10, 10, 50, 50, Form);
  Report(K::State, Form, TNativeWindowState::Minimized);
  EXPECT_FALSE(IsWindowVisible(shown));
  Report(K::State, Form, TNativeWindowState::Normal);
  EXPECT_TRUE(IsWindowVisible(shown));
  // Minimising hid only `shown`, so restoring shows only `shown`.
  EXPECT_FALSE(IsWindowVisible(hidden)) << "the program had hidden it";

  Report(K::State, Form, TNativeWindowState::Minimized);
  ShowWindow(shown, SW_HIDE);
  Report(K::State, Form, TNativeWindowState::Normal);
  // Hiding `shown` while `Form` was minimised takes it off the list of windows the restore will
  // show.
  EXPECT_FALSE(IsWindowVisible(shown)) << "hidden again by the program while the form was minimised";
}

}  // namespace
