/*
 * Keeps window and thread timers as a list in the window system, each with an interval and a due
 * tick. The message loop asks TakeTimerMessage for the earliest due timer its filter accepts, and
 * removing the message reschedules that timer from now. TimeToNextTimer tells the loop how long it
 * may wait. RunTimerCallback calls the callback of a WM_TIMER whose lParam marks one. Ticks wrap,
 * so every comparison uses a signed difference.
 */
#include "platform/win/timers.h"

#include <algorithm>

#include "platform/win/backend.h"
#include "platform/win/input_routing.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
auto FindTimer(HWND Window, uintptr_t Id) {
  auto& timers = WindowSystem().Timers;
  return std::find_if(timers.begin(), timers.end(),
                      [&](const TTimerEntry& t) { return t.Window == Window && t.Id == Id; });
}

// Due times wrap with the tick count, so they are compared by difference.
bool IsDue(DWORD Due, DWORD Now) { return int32_t(Now - Due) >= 0; }
}  // namespace

uintptr_t SetTimer(HWND Window, uintptr_t Id, UINT Milliseconds, TIMERPROC Callback) {
  TWindowSystem& sys = WindowSystem();
  if (Window && !IsWindow(Window)) return 0;
  // A thread timer keeps Id only if it is nonzero and names an existing thread timer; otherwise it
  // takes the next number of the window system's counter.
  if (!Window && (Id == 0 || FindTimer(nullptr, Id) == sys.Timers.end())) Id = ++sys.LastThreadTimer;
  // Intervals below USER_TIMER_MINIMUM are raised to it, so 0 ms becomes 10.
  UINT interval = std::max(Milliseconds, USER_TIMER_MINIMUM);
  auto callback = Callback ? std::make_shared<const TIMERPROC>(std::move(Callback)) : nullptr;
  // The first firing is due one interval after now.
  TTimerEntry entry{Window, Id, interval, GetTickCount() + interval, std::move(callback)};
  auto it = FindTimer(Window, Id);
  if (it != sys.Timers.end())
    *it = std::move(entry);
  else
    sys.Timers.push_back(std::move(entry));
  // A window timer set with id 0 still answers 1, so the result is nonzero on success.
  return Window ? (Id ? Id : 1) : Id;
}

bool KillTimer(HWND Window, uintptr_t Id) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys) return false;
  auto it = FindTimer(Window, Id);
  if (it == sys->Timers.end()) return false;
  sys->Timers.erase(it);
  return true;
}

void KillWindowTimers(HWND Window) {
  std::erase_if(WindowSystem().Timers, [&](const TTimerEntry& t) { return t.Window == Window; });
}

bool TakeTimerMessage(MSG& Message, HWND Filter, UINT First, UINT Last, bool Remove) {
  TWindowSystem& sys = WindowSystem();
  DWORD now = GetTickCount();
  TTimerEntry* earliest = nullptr;
  for (TTimerEntry& t : sys.Timers)
    if (IsDue(t.Due, now) && MatchesFilter(MSG{t.Window, WM_TIMER}, Filter, First, Last))
      if (!earliest || int32_t(t.Due - earliest->Due) < 0) earliest = &t;
  if (!earliest) return false;
  // lParam 1 tells RunTimerCallback to look the timer up again by window and id.
  Message = MSG{earliest->Window, WM_TIMER, earliest->Id, earliest->Callback ? 1 : 0, now, sys.CursorPos};
  // Rescheduling from now rather than from the due tick makes a late timer fire once instead of
  // catching up. Without Remove the timer stays due.
  if (Remove) earliest->Due = now + earliest->Interval;
  return true;
}

DWORD TimeToNextTimer() {
  TWindowSystem& sys = WindowSystem();
  if (sys.Timers.empty()) return INFINITE;
  DWORD now = GetTickCount();
  int32_t soonest = INT32_MAX;
  for (const TTimerEntry& t : sys.Timers) soonest = std::min(soonest, int32_t(t.Due - now));
  // An overdue timer gives a negative difference, which is clamped to 0.
  return DWORD(std::max(soonest, 0));
}

bool RunTimerCallback(const MSG& Message) {
  if (Message.message != WM_TIMER || !Message.lParam) return false;
  auto it = FindTimer(Message.hwnd, Message.wParam);
  // A timer killed after its message was taken still counts as handled.
  if (it == WindowSystem().Timers.end() || !it->Callback) return true;
  // The shared copy keeps the callback alive even if the callback kills or resets its own timer
  // while running.
  std::shared_ptr<const TIMERPROC> callback = it->Callback;
  (*callback)(Message.hwnd, WM_TIMER, Message.wParam, Message.time);
  return true;
}
