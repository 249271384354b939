/*
 * Tests of thread hooks. Hooks of one kind form a chain that runs newest first, each passing on
 * through CallNextHook. The tests check that hooks get the same record, what a swallowed key does,
 * and the key state and key data a keyboard hook sees. They also remove a hook while its chain
 * runs, check which sent messages WH_CALLWNDPROC sees, destroy a window from inside a hook, and
 * click a disabled window, where the hit test reports HTERROR.
 */
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "win_fixture.h"

using HooksTest = WinTest;

// The newer hook changes dwExtraInfo and the older one sees 77, so both read one record. Both pass
// on, so the move is still delivered once.
TEST_F(HooksTest, NewestHookRunsFirstAndPassesTheSameRecordOn) {
  std::vector<std::string> order;
  HHOOK older = nullptr, newer = nullptr;
  // The lambdas capture the handles by reference, so each reads its own handle, assigned only
  // after SetThreadHook returns, when it calls CallNextHook.
  older = SetThreadHook(WH_MOUSE, [&](int code, WPARAM wp, LPARAM lp) {
    order.push_back("older");
    EXPECT_EQ(LParamToPtr<MOUSEHOOKSTRUCT>(lp)->dwExtraInfo, 77u);
    return CallNextHook(older, code, wp, lp);
  });
  newer = SetThreadHook(WH_MOUSE, [&](int code, WPARAM wp, LPARAM lp) {
    order.push_back("newer");
    LParamToPtr<MOUSEHOOKSTRUCT>(lp)->dwExtraInfo = 77;
    return CallNextHook(newer, code, wp, lp);
  });
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  Headless->RunUntilIdle();
  Headless->MoveMouse({10, 10});
  Headless->RunUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"newer", "older"}));
  EXPECT_EQ(Count(w, WM_MOUSEMOVE), 1);
}

// A nonzero answer swallows the key, here the virtual key 'X' for the typed 'x'. Neither its
// WM_KEYDOWN nor the WM_CHAR that translation would make reaches the window; 'y' gets through.
TEST_F(HooksTest, SwallowedKeysAreNeverTranslatedOrDelivered) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  SetFocus(w);
  HHOOK hook = SetThreadHook(WH_KEYBOARD, [&](int, WPARAM key, LPARAM) -> LRESULT { return key == 'X'; });
  Headless->TypeText("xy");
  Headless->RunUntilIdle();
  std::vector<WPARAM> chars, downs;
  for (auto& r : Received(WM_CHAR)) chars.push_back(r.WParam);
  for (auto& r : Received(WM_KEYDOWN)) downs.push_back(r.WParam);
  EXPECT_EQ(chars, (std::vector<WPARAM>{'y'}));
  EXPECT_EQ(downs, (std::vector<WPARAM>{'Y'}));
  RemoveThreadHook(hook);
}

// The hook runs after the key state is updated, so GetKeyState already shows Alt down on the press
// and up on the release.
TEST_F(HooksTest, KeyHookSeesTheKeyStateAlreadyUpdatedAndTheKeyData) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  SetFocus(w);
  std::vector<std::pair<bool, LPARAM>> seen;
  SetThreadHook(WH_KEYBOARD, [&](int, WPARAM key, LPARAM data) -> LRESULT {
    if (key == VK_MENU) seen.push_back({GetKeyState(VK_MENU) < 0, data});
    return 0;
  });
  Headless->KeyDown(VK_MENU);
  Headless->KeyDown(VK_MENU);  // auto-repeat
  Headless->KeyUp(VK_MENU);
  Headless->RunUntilIdle();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].first);
  // Bit 30 of the key data is the previous state, 0 on a first press. Bit 31 is the transition,
  // set on a release.
  EXPECT_EQ(seen[0].second & (1 << 30), 0);        // first press
  EXPECT_NE(seen[1].second & (1 << 30), 0);        // repeat: was down
  EXPECT_FALSE(seen[2].first);
  EXPECT_NE(seen[2].second & (LPARAM(1) << 31), 0);  // release
  EXPECT_EQ(MessagesOf(w).size() > 0, true);
  // Alt alone makes system key messages, the repeat included: two downs and one up.
  EXPECT_EQ(Count(w, WM_SYSKEYDOWN), 2);
  EXPECT_EQ(Count(w, WM_SYSKEYUP), 1);
}

// Hook 2 removes itself while it runs. Its own CallNextHook still reaches hook 1 in that run, and
// the next run skips it: 3, 2, 1, then 3, 1.
TEST_F(HooksTest, RemovingAHookWhileItsChainRunsIsSafe) {
  std::vector<int> calls;
  HHOOK first = nullptr, second = nullptr, third = nullptr;
  first = SetThreadHook(WH_KEYBOARD, [&](int c, WPARAM w, LPARAM l) {
    calls.push_back(1);
    return CallNextHook(first, c, w, l);
  });
  second = SetThreadHook(WH_KEYBOARD, [&](int c, WPARAM w, LPARAM l) {
    calls.push_back(2);
    RemoveThreadHook(second);  // removes itself mid-chain
    return CallNextHook(second, c, w, l);
  });
  third = SetThreadHook(WH_KEYBOARD, [&](int c, WPARAM w, LPARAM l) {
    calls.push_back(3);
    return CallNextHook(third, c, w, l);
  });
  EXPECT_EQ(RunHookChain(WH_KEYBOARD, 0, 'A', 0), 0);
  EXPECT_EQ(RunHookChain(WH_KEYBOARD, 0, 'A', 0), 0);
  EXPECT_EQ(calls, (std::vector<int>{3, 2, 1, 3, 1}));
  // Removing a hook that is already gone fails.
  EXPECT_FALSE(RemoveThreadHook(second));
}

// A wParam that is not zero marks the message as sent by this thread. The list covers messages the
// layer sends itself while creating, showing and activating the window, and the one sent by the
// test.
TEST_F(HooksTest, CallWindowHookSeesEverySentMessageIncludingTheLayersOwn) {
  std::vector<UINT> seen;
  SetThreadHook(WH_CALLWNDPROC, [&](int, WPARAM sentByThread, LPARAM lp) -> LRESULT {
    EXPECT_NE(sentByThread, 0u);
    seen.push_back(LParamToPtr<CWPSTRUCT>(lp)->message);
    return 0;
  });
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100), WS_POPUP);
  ShowWindow(w, SW_SHOW);
  PostMessage(w, WM_USER, 0, 0);
  Headless->RunUntilIdle();
  SendMessage(w, WM_USER + 1, 0, 0);
  for (UINT m : std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED, WM_USER + 1})
    EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << std::hex << m;
  EXPECT_EQ(std::find(seen.begin(), seen.end(), UINT(WM_USER)), seen.end());  // posted: not seen
}

// The hook destroys the victim before its button-down is delivered. The loop must drop that
// message and still deliver the next click to the other window.
TEST_F(HooksTest, WindowDestroyedInsideAHookLeavesTheLoopRunning) {
  HWND victim = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND other = MakeTopLevel(Bounds(200, 0, 100, 100));
  Headless->RunUntilIdle();
  SetThreadHook(WH_MOUSE, [&](int, WPARAM, LPARAM lp) -> LRESULT {
    if (LParamToPtr<MOUSEHOOKSTRUCT>(lp)->hwnd == victim) DestroyWindow(victim);
    return 0;
  });
  Headless->Click({50, 50});
  Headless->Click({250, 50});
  Headless->RunUntilIdle();
  EXPECT_FALSE(IsWindow(victim));
  EXPECT_EQ(Count(victim, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Count(other, WM_LBUTTONDOWN), 1);
}

// On a disabled form neither the form nor its child gets the button-down. Instead the form gets
// WM_SETCURSOR with HTERROR, the hook sees HTERROR too, and the backend beeps once.
TEST_F(HooksTest, ClickOnADisabledFormTakesTheErrorPath) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeChild(form, Bounds(10, 10, 50, 50));
  Headless->RunUntilIdle();
  EnableWindow(form, false);
  std::vector<int> hookHits;
  SetThreadHook(WH_MOUSE, [&](int, WPARAM, LPARAM lp) -> LRESULT {
    hookHits.push_back(LParamToPtr<MOUSEHOOKSTRUCT>(lp)->wHitTestCode);
    return 0;
  });
  ClearReceived();
  int beeps = Headless->BeepCount();
  Headless->Click({20, 20});
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(child, WM_LBUTTONDOWN) + Count(form, WM_LBUTTONDOWN), 0);
  auto cursors = Received(WM_SETCURSOR);
  ASSERT_FALSE(cursors.empty());
  EXPECT_EQ(cursors[0].Window, form);
  // HTERROR is negative, so the unsigned low word is read back through int16_t.
  EXPECT_EQ(int16_t(LOWORD(cursors[0].LParam)), HTERROR);
  // The high word of the WM_SETCURSOR lParam is the mouse message that caused it, here the press.
  EXPECT_EQ(HIWORD(cursors[1].LParam), WM_LBUTTONDOWN);
  EXPECT_EQ(hookHits.front(), HTERROR);
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
}
