/*
 * Implements the steady clock as milliseconds since its construction, cut to a DWORD, and routes
 * GetTickCount and Sleep through the installed backend's clock.
 */
#include "platform/win/clock.h"

#include <thread>

#include "platform/win/window_system.h"

TSteadyClock::TSteadyClock() : FStart(std::chrono::steady_clock::now()) {}

DWORD TSteadyClock::Now() const {
  auto elapsed = std::chrono::steady_clock::now() - FStart;
  return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void TSteadyClock::Sleep(DWORD Milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

DWORD GetTickCount() { return WindowSystem().Backend().Clock().Now(); }

void Sleep(DWORD Milliseconds) { WindowSystem().Backend().Clock().Sleep(Milliseconds); }
