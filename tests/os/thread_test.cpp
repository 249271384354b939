/*
 * Tests the thread wrapper through two subclasses. One counts until Terminate and hands its count
 * back through WaitFor. The other throws from Execute, and the exception is kept for
 * FatalException after the run.
 */
#include "platform/os/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/core/exceptions.h"

namespace {

// Counts until it is told to stop, then answers the count.
class TCountingThread : public TThread {
public:
  // Terminate then WaitFor so the counting loop has ended before the object goes; the last test
  // relies on this when it resets a thread that is still running.
  ~TCountingThread() override {
    Terminate();
    WaitFor();
  }
  std::atomic<int> Count{0};

protected:
  void Execute() override {
    while (!Terminated()) ++Count;
    SetReturnValue(Count);
  }
};

class TFailingThread : public TThread {
protected:
  void Execute() override { throw EConvertError("bad"); }
};

TEST(ThreadTest, RunsUntilTerminatedAndAnswersItsValue) {
  TCountingThread thread;
  EXPECT_EQ(thread.WaitFor(), 0);  // not started: no wait
  thread.Start();
  while (thread.Count < 10) std::this_thread::yield();
  EXPECT_FALSE(thread.Finished());
  thread.Terminate();
  int value = thread.WaitFor();
  EXPECT_TRUE(thread.Finished());
  EXPECT_GE(value, 10);
  EXPECT_EQ(value, thread.Count);
  // A thread that has finished can't be started again.
  EXPECT_THROW(thread.Start(), EInvalidOperation);
}

TEST(ThreadTest, AnExceptionEndsTheThreadAndIsKept) {
  TFailingThread thread;
  thread.Start();
  thread.WaitFor();
  ASSERT_TRUE(thread.FatalException());
  EXPECT_THROW(std::rethrow_exception(thread.FatalException()), EConvertError);
}

TEST(ThreadTest, DestroyingARunningThreadStopsIt) {
  TOwned<TCountingThread> thread(new TCountingThread());
  thread->Start();
  thread.reset();
}

}  // namespace
