// Deferred calls: work posted from inside a window procedure runs once that
// procedure has returned, in the order posted, may free the window that
// posted it, and hands its exceptions to the application's handler.
#include "platform/controls/deferred_call.h"

#include <memory>

#include "controls_fixture.h"
#include "platform/controls/utility_window.h"
#include "platform/core/exceptions.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"

namespace {
constexpr UINT WM_TESTPOST = WM_USER + 7;
}

TEST_F(ControlsTest, DeferredWorkRunsAfterThePostingProcedureInPostingOrder) {
  HWND window = AllocateHWnd([this](TMessage& Message) {
    if (Message.Msg != WM_TESTPOST) return;
    PostDeferredCall([this] { Log.push_back("first"); });
    PostDeferredCall([this] { Log.push_back("second"); });
    Log.push_back("procedure returns");
  });
  SendMessage(window, WM_TESTPOST, 0, 0);
  EXPECT_EQ(Log, std::vector<std::string>{"procedure returns"});
  Process();
  EXPECT_EQ(Log, (std::vector<std::string>{"procedure returns", "first", "second"}));
  Process();
  EXPECT_EQ(Log.size(), 3u) << "each runs once";
  DeallocateHWnd(window);
}

TEST_F(ControlsTest, DeferredWorkMayFreeTheWindowWhoseProcedurePostedIt) {
  auto window = std::make_shared<HWND>(nullptr);
  *window = AllocateHWnd([this, window](TMessage& Message) {
    if (Message.Msg != WM_TESTPOST) return;
    PostDeferredCall([window] { DeallocateHWnd(*window); });
    Log.push_back("still here");
  });
  SendMessage(*window, WM_TESTPOST, 0, 0);
  EXPECT_TRUE(IsWindow(*window));
  Process();
  EXPECT_FALSE(IsWindow(*window));
  EXPECT_EQ(Log, std::vector<std::string>{"still here"});
}

// Bad input: the work raises.
TEST_F(ControlsTest, AnExceptionOfDeferredWorkReachesTheApplicationsHandler) {
  std::string seen;
  Application->OnException = [&](TObject*, const Exception& E) { seen = E.Message(); };
  PostDeferredCall([] { throw Exception("late failure"); });
  PostDeferredCall([this] { Log.push_back("next runs"); });
  Process();
  EXPECT_EQ(seen, "late failure");
  EXPECT_EQ(Log, std::vector<std::string>{"next runs"});
}
