// Ended from outside, the program runs its session-end work once before it
// exits; a termination signal ends it at the next wait for messages, as the
// signal itself would, after the work.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/core/exceptions.h"
#include "platform/win/message_queue.h"
#include "platform/win/session_end.h"
#include "win_fixture.h"

namespace {

using SessionEndTest = WinTest;

TEST_F(SessionEndTest, TheWorkRunsOnceAndWhatItRaisesIsReported) {
  int runs = 0;
  SetSessionEndWork([&] { ++runs; });
  RunSessionEndWork();
  RunSessionEndWork();
  EXPECT_EQ(runs, 1);

  SetSessionEndWork([] { throw Exception("The table cannot be written"); });
  testing::internal::CaptureStderr();
  RunSessionEndWork();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("The table cannot be written"), std::string::npos);

  SetSessionEndWork([&] { ++runs; });
  SetSessionEndWork(nullptr);
  RunSessionEndWork();
  EXPECT_EQ(runs, 1);
}

TEST_F(SessionEndTest, ASignalEndsTheProgramAtTheNextWaitAfterTheWork) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          SetSessionEndWork([] { std::fputs("work done\n", stderr); });
          WatchTerminationSignals();
          std::raise(signal);
          std::fputs("still running\n", stderr);
          MSG msg;
          GetMessage(&msg, nullptr, 0, 0);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "still running\nwork done");
  }
}

}  // namespace
