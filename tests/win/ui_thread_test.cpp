// One user-interface thread: other threads may post messages, and nothing else.
#include <thread>
#include <vector>

#include "platform/win/focus.h"
#include "win_fixture.h"

using UiThreadTest = WinTest;

namespace {

// Empties the queue. Program messages (`WM_USER` and above) are kept in arrival order for
// checking, and the rest are dispatched to their windows.
std::vector<MSG> TakeAll() {
  std::vector<MSG> taken;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message >= WM_USER) taken.push_back(msg);
    else DispatchMessage(&msg);
  }
  return taken;
}

}  // namespace

TEST_F(UiThreadTest, PostsFromOtherThreadsArriveEachInTheOrderItWasPosted) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  DWORD uiThread = GetCurrentThreadId();
  constexpr int PerThread = 200;
  // Each thread posts `wParam` 0 to 199 to the window, then one thread message with `wParam` 200.
  // Each sender's sequence therefore runs 0 to 200, and `next` ends at 201 for both.
  auto poster = [&](UINT Message) {
    for (int i = 0; i < PerThread; ++i) EXPECT_TRUE(PostMessage(w, Message, WPARAM(i), 0));
    EXPECT_TRUE(PostThreadMessage(uiThread, Message, PerThread, 0));
  };
  std::thread first(poster, WM_USER), second(poster, WM_APP);
  first.join();
  second.join();
  std::vector<WPARAM> next(2, 0);
  int threadMessages = 0;
  for (const MSG& msg : TakeAll()) {
    // The message code tells the two sending threads apart.
    int from = msg.message == WM_USER ? 0 : 1;
    EXPECT_EQ(msg.wParam, next[from]) << "posts of one thread keep their order";
    ++next[from];
    if (!msg.hwnd) ++threadMessages;
  }
  EXPECT_EQ(next, (std::vector<WPARAM>{PerThread + 1, PerThread + 1}));
  EXPECT_EQ(threadMessages, 2);
}

TEST_F(UiThreadTest, PostFromAnotherThreadToAWindowThatIsGoneIsDropped) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  std::thread([w] { PostMessage(w, WM_USER, 0, 0); }).join();
  DestroyWindow(w);
  // The post was queued before the window was destroyed, and it goes with the window.
  EXPECT_TRUE(TakeAll().empty());
}

TEST_F(UiThreadTest, PostFromAnotherThreadWithoutAWindowSystemIsRefused) {
  DoneWindowSystem();
  bool posted = true;
  std::thread([&posted] { posted = PostMessage(nullptr, WM_USER, 0, 0); }).join();
  EXPECT_FALSE(posted);
}

TEST_F(UiThreadTest, AWindowCallFromAnotherThreadStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is made in debug builds";
#endif
  // The threadsafe style reruns the test in a fresh process, which death tests need once threads
  // exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  // In a debug build, a window call from a second thread stops the program with this message.
  EXPECT_DEATH(std::thread([w] { SetFocus(w); }).join(), "thread other than the user-interface thread");
  EXPECT_DEATH(std::thread([w] { IsWindow(w); }).join(), "thread other than the user-interface thread");
}
