/*
 * Runs Execute once on its own std::thread, keeping its exception and finish for WaitFor's caller.
 */
#include "platform/os/thread.h"

#include "platform/core/exceptions.h"

IMPLEMENT_ABSTRACT(TThread, TObject, nullptr);

TThread::~TThread() {
  Terminate();
  WaitFor();
}

void TThread::Start() {
  if (FThread.joinable() || FFinished) throw EInvalidOperation("Thread already started");
  FThread = std::thread(&TThread::Run, this);
}

void TThread::Run() {
  try {
    Execute();
  } catch (...) {
    FFatalException = std::current_exception();
  }
  FFinished = true;
}

int TThread::WaitFor() {
  // A thread waiting for itself returns at once instead of joining.
  if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
  return FReturnValue;
}
