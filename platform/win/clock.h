#pragma once
// The one clock behind timers, tick counts, message times and waits. The
// real clock follows the machine; the virtual one moves only when told, so
// tests of delays, auto-repeat and animations never sleep.

#include <chrono>

#include "platform/win/types.h"

class TClock {
public:
  virtual ~TClock() = default;
  // Milliseconds since some start, wrapping like the platform's tick count.
  virtual DWORD Now() const = 0;
  virtual void Sleep(DWORD Milliseconds) = 0;
};

class TSteadyClock : public TClock {
public:
  TSteadyClock();
  DWORD Now() const override;
  void Sleep(DWORD Milliseconds) override;

private:
  std::chrono::steady_clock::time_point FStart;
};

class TVirtualClock : public TClock {
public:
  explicit TVirtualClock(DWORD Start = 1000) : FNow(Start) {}
  DWORD Now() const override { return FNow; }
  // Sleeping on a virtual clock is advancing it.
  void Sleep(DWORD Milliseconds) override { Advance(Milliseconds); }
  void Advance(DWORD Milliseconds) { FNow += Milliseconds; }

private:
  DWORD FNow;
};

// The installed backend's clock.
DWORD GetTickCount();
void Sleep(DWORD Milliseconds);
