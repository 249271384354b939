/*
 * Holds one piece of work to run when the program is ended from outside, and turns SIGTERM, SIGHUP
 * and SIGINT into such an end. The handler only records the signal and wakes the backend. The
 * message loop then calls EndSessionIfSignalled, which runs the work and raises the signal again
 * under its default action. WatchTerminationSignals reads the backend, so it must run after the
 * window system is up.
 */
#include "platform/win/session_end.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <utility>

#include "platform/core/exceptions.h"
#include "platform/win/window_system.h"

namespace {

std::function<void()>& Work() {
  static std::function<void()> work;
  return work;
}

// The last signal received; 0 means none.
std::atomic<int> GSignal{0};
// The backend whose wait the signal interrupts, from any thread.
std::atomic<TBackend*> GWaking{nullptr};

// Only what is safe in a signal handler: note it and wake the loop.
void NoteSignal(int Signal) {
  GSignal.store(Signal);
  if (TBackend* backend = GWaking.load()) backend->Wake();
}

}  // namespace

void SetSessionEndWork(std::function<void()> Work_) { Work() = std::move(Work_); }

void RunSessionEndWork() {
  // The work is taken out before it runs, so a second call finds nothing and the work runs at most
  // once.
  std::function<void()> work = std::exchange(Work(), nullptr);
  if (!work) return;
  try {
    work();
  } catch (const Exception& error) {
    std::fprintf(stderr, "orgchart: %s\n", error.Message().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orgchart: %s\n", error.what());
  }
}

void WatchTerminationSignals() {
  GWaking.store(&WindowSystem().Backend());
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

void EndSessionIfSignalled() {
  int signal = GSignal.load();
  if (signal == 0) return;
  RunSessionEndWork();
  // Restoring the default action before raising lets the signal end the process as it would have
  // without the handler.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
