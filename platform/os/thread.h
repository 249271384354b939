#pragma once
// TThread: a worker thread whose Execute runs until it returns; the owner
// asks it to stop with Terminate, which Execute notices by polling
// Terminated. Unlike the class library's thread, construction never starts
// it: call Start once the derived object is complete.

#include <atomic>
#include <exception>
#include <thread>

#include "platform/core/object.h"

class TThread : public TObject {
  DECLARE_CLASS(TThread, TObject)
public:
  TThread() = default;
  // Terminates and waits. A subclass whose Execute uses the subclass's own
  // fields must do the same in its own destructor, before they go.
  ~TThread() override;

  // Raises EInvalidOperation when the thread was started before.
  void Start();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  bool Finished() const { return FFinished; }
  // Waits for Execute to return and answers ReturnValue; at once when the
  // thread never started. Called from one thread at a time.
  int WaitFor();
  int ReturnValue() const { return FReturnValue; }
  // The exception that ended Execute, or null; read it after WaitFor.
  std::exception_ptr FatalException() const { return FFatalException; }

protected:
  virtual void Execute() = 0;
  void SetReturnValue(int Value) { FReturnValue = Value; }

private:
  void Run();

  std::thread FThread;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::atomic<int> FReturnValue{0};
  std::exception_ptr FFatalException;
};
