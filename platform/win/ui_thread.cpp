/*
 * Stores the user-interface thread's id atomically so any thread can compare itself with it. Until
 * one is recorded, the default id makes every thread count as the user-interface thread.
 */
#include "platform/win/ui_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
std::atomic<std::thread::id> GUiThread{};
}  // namespace

void RecordUiThread() { GUiThread = std::this_thread::get_id(); }

bool OnUiThread() {
  std::thread::id ui = GUiThread;
  return ui == std::thread::id() || ui == std::this_thread::get_id();
}

#ifndef NDEBUG
void CheckUiThread() {
  if (OnUiThread()) return;
  std::fputs("A window call came from a thread other than the user-interface thread\n", stderr);
  std::abort();
}
#endif
