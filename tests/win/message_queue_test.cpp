/*
 * Tests the headless message queue's retrieval rules: posted messages come before input, input
 * before paints and paints before timers, whatever order they became pending in; peeking filters
 * by window, with children counting for their parent, by a thread-only marker and by message
 * range, and leaves unmatched messages queued; WM_QUIT comes after posted messages and ends
 * GetMessage; nested modal loops share one queue. Time comes from a virtual clock the tests
 * advance, and a wait that nothing could ever end raises instead of blocking.
 */
#include "platform/core/exceptions.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "win_fixture.h"

using MessageQueueTest = WinTest;

TEST_F(MessageQueueTest, RetrievalOrderIsPostedInputPaintTimer) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  SetFocus(w);
  // Drains the messages of creation and focus so they do not enter the order below.
  Headless->RunUntilIdle();
  // A 10 ms timer; advancing 20 ms makes it due before the paint, key and post are queued, so the
  // expected order is not the order they arrived in.
  SetTimer(w, 1, 10);
  Headless->AdvanceClock(20);
  InvalidateRect(w, nullptr, true);
  Headless->KeyDown('A');
  PostMessage(w, WM_USER, 0, 0);
  std::vector<UINT> order;
  MSG msg;
  // At most four are taken, one of each kind.
  for (int i = 0; i < 4 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueueTest, PeekFiltersByWindowAndRangeAndKeepsTheRest) {
  HWND a = MakeTopLevel(Bounds(0, 0, 10, 10));
  HWND b = MakeTopLevel(Bounds(0, 0, 10, 10));
  HWND child = MakeChild(b, Bounds(0, 0, 5, 5));
  Headless->RunUntilIdle();
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(child, WM_USER + 5, 2, 0);
  // A null window makes a thread message.
  PostMessage(nullptr, WM_APP + 202, 3, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));  // children count for their parent
  EXPECT_EQ(msg.wParam, 2u);
  // a's message is WM_USER, outside WM_USER+1 to +9, so nothing matches and it stays queued.
  EXPECT_FALSE(PeekMessage(&msg, a, WM_USER + 1, WM_USER + 9, PM_REMOVE));
  // HWND_THREAD_ONLY matches only the thread message.
  ASSERT_TRUE(PeekMessage(&msg, HWND_THREAD_ONLY, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, child);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  Headless->RunUntilIdle();
  // Quit is requested before the post, yet the post is retrieved first.
  PostQuitMessage(3);
  PostMessage(w, WM_USER, 0, 0);
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, UINT(WM_USER));
  // GetMessage returns false for WM_QUIT, whose wParam carries the exit code 3.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageQueueTest, TranslatedCharWaitsWhileTheKeyDownIsHandled) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  SetFocus(w);
  bool charWaiting = false;
  Handle(WM_KEYDOWN, [&](HWND hwnd, UINT, WPARAM key, LPARAM) -> std::optional<LRESULT> {
    MSG pending;
    // The handler takes the pending character away, as the chart does with Enter.
    if (key == VK_RETURN)
      charWaiting = PeekMessage(&pending, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE) && pending.wParam == '\r';
    return 0;
  });
  // Enter queues a WM_KEYDOWN and then its WM_CHAR '\r'; the character is still queued while the
  // key down is handled, so the handler can remove it and only 'a' arrives as WM_CHAR.
  Headless->PressKey(VK_RETURN);
  Headless->TypeText("a");
  Headless->RunUntilIdle();
  EXPECT_TRUE(charWaiting);
  auto chars = Received(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].WParam, WPARAM('a'));
}

TEST_F(MessageQueueTest, NestedModalLoopsRunOnTheSameQueue) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  Headless->RunUntilIdle();
  std::vector<int> trace;
  // A modal loop that ends when WM_USER+1 arrives; inside it, a nested one.
  std::function<void(int)> modal = [&](int depth) {
    trace.push_back(depth);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      if (msg.message == WM_USER + 1) break;
      if (msg.message == WM_USER + 2 && depth == 1) modal(2);
      DispatchMessage(&msg);
    }
    trace.push_back(-depth);
  };
  // Each time a loop would wait, the next callback runs: the first post opens the nested loop from
  // depth 1, the second ends depth 2, the third ends depth 1, giving 1, 2, -2, -1.
  Headless->OnWait([&] { PostMessage(w, WM_USER + 2, 0, 0); });
  Headless->OnWait([&] { PostMessage(w, WM_USER + 1, 0, 0); });
  Headless->OnWait([&] { PostMessage(w, WM_USER + 1, 0, 0); });
  modal(1);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, -2, -1}));
}

TEST_F(MessageQueueTest, AHeadlessLoopWaitingForeverRaises) {
  MSG msg;
  // Nothing is queued and no OnWait callback is set, so GetMessage would wait forever; headless it
  // throws EWin32Error instead.
  EXPECT_THROW(GetMessage(&msg, nullptr, 0, 0), EWin32Error);
}

TEST_F(MessageQueueTest, MessageTimeFollowsTheVirtualClock) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  Headless->RunUntilIdle();
  DWORD start = GetTickCount();
  Headless->AdvanceClock(250);
  PostMessage(w, WM_USER, 0, 0);
  MSG msg;
  PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
  // The message time is the virtual clock after the 250 ms advance.
  EXPECT_EQ(GetMessageTime(), start + 250);
  // Sleep advances the virtual clock by 100 ms instead of waiting.
  Sleep(100);
  EXPECT_EQ(GetTickCount(), start + 350);
}
