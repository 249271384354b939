// The processes tests start end when the test stops them, even one that
// does not end on the signal it is sent.
#include <gtest/gtest.h>

#include <signal.h>

#include "tests/support/test_process.h"

namespace {

TEST(TestProcess, OneIgnoringTheSignalIsKilledAfterItsGrace) {
  TTestProcess process;
  ASSERT_TRUE(process.Start({"sh", "-c", "trap '' TERM; exec sleep 60"}, true));
  // Time for the shell to set the trap before the signal comes.
  EXPECT_EQ(process.WaitForExit(std::chrono::milliseconds(300)), -1);
  process.Stop(SIGTERM, std::chrono::milliseconds(100));
  EXPECT_EQ(process.Pid(), 0);
}

}  // namespace
