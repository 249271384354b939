/*
 * Checks window and thread timers against the headless backend's manual clock. `AdvanceClock` only
 * moves time, and nothing fires until `RunUntilIdle` runs a message loop that turns due timers
 * into `WM_TIMER`. Window timers are keyed by window and id, while thread timers (null window) get
 * fresh ids and may run a callback. `PeekMessage` window and range filters also apply to timers.
 */
#include "platform/win/timers.h"
#include "win_fixture.h"

using TimersTest = WinTest;

TEST_F(TimersTest, TimersFireOnlyFromALoopAndOncePerDueTime) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  Headless->RunUntilIdle();
  SetTimer(w, 1, 100);
  Headless->AdvanceClock(350);
  EXPECT_EQ(Count(w, WM_TIMER), 0);  // nothing without a loop
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 1);  // a late timer does not catch up
  Headless->AdvanceClock(99);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 1);
  Headless->AdvanceClock(1);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 2);
  EXPECT_EQ(Received(WM_TIMER)[0].WParam, 1u);
}

TEST_F(TimersTest, SettingTheSameWindowAndIdReplacesTheTimer) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  Headless->RunUntilIdle();
  SetTimer(w, 7, 100);
  Headless->AdvanceClock(90);
  // Setting again at 90 ms moves the due time to 190. At 110 nothing has fired, although the first
  // setting would have fired at 100.
  SetTimer(w, 7, 100);  // restarts
  Headless->AdvanceClock(20);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 0);
  EXPECT_TRUE(KillTimer(w, 7));
  // The first kill removes the timer, so a second kill of the same window and id finds nothing.
  EXPECT_FALSE(KillTimer(w, 7));
  Headless->AdvanceClock(500);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 0);
}

TEST_F(TimersTest, ThreadTimersGetFreshIdsAndRunTheirCallback) {
  int fired = 0;
  uintptr_t seenId = 0;
  // With a null window, the passed id 0 is ignored and the returned value is the new timer's id.
  uintptr_t a = SetTimer(nullptr, 0, 400, [&](HWND w, UINT m, uintptr_t id, DWORD) {
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(m, UINT(WM_TIMER));
    seenId = id;
    ++fired;
  });
  uintptr_t b = SetTimer(nullptr, 0, 1000, [&](HWND, UINT, uintptr_t, DWORD) { KillTimer(nullptr, a); });
  EXPECT_NE(a, b);
  Headless->AdvanceClock(400);
  Headless->RunUntilIdle();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(seenId, a);
  Headless->AdvanceClock(1000);  // both due; b kills a
  Headless->RunUntilIdle();
  Headless->AdvanceClock(400);
  Headless->RunUntilIdle();
  // Two calls in total: one at 400, one in the 1400 run (a was due at 800) before b's kill. The
  // silent run at 1800 shows that a is gone.
  EXPECT_EQ(fired, 2);
}

TEST_F(TimersTest, TimersOfADestroyedWindowAreGone) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  SetTimer(w, 1, 10);
  DestroyWindow(w);
  EXPECT_FALSE(KillTimer(w, 1));
  // A destroyed window's timers are removed, and setting a new one on it answers 0.
  EXPECT_EQ(SetTimer(w, 1, 10), 0u);
}

TEST_F(TimersTest, AFilteredLoopTakesOnlyTheTimersOfItsWindowsOrOfTheThread) {
  HWND a = MakeTopLevel(Bounds(0, 0, 10, 10));
  HWND b = MakeTopLevel(Bounds(0, 0, 10, 10));
  HWND child = MakeChild(b, Bounds(0, 0, 5, 5));
  Headless->RunUntilIdle();
  SetTimer(a, 1, 100);
  SetTimer(child, 2, 100);
  uintptr_t thread = SetTimer(nullptr, 0, 100);
  Headless->AdvanceClock(100);
  MSG msg;
  // Filtering by `b` also matches timers of `b`'s child, and the message names the child.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));  // a child's timer counts for its parent
  EXPECT_EQ(msg.hwnd, child);
  // `HWND_THREAD_ONLY` matches only messages with no window, here the thread timer.
  ASSERT_TRUE(PeekMessage(&msg, HWND_THREAD_ONLY, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.wParam, thread);
  // The thread timer was already removed, so no thread message is left.
  EXPECT_FALSE(PeekMessage(&msg, HWND_THREAD_ONLY, 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(PeekMessage(&msg, a, WM_USER, WM_APP, PM_NOREMOVE));  // outside the range
  // A null window with the `WM_TIMER` range leaves only `a`'s timer to match.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
}
