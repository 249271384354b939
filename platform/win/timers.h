#pragma once
// Window and thread timers. A timer fires as WM_TIMER taken by whichever
// loop runs, when nothing else waits; at most one WM_TIMER per timer is ever
// pending, and a late timer does not catch up.

#include "platform/win/types.h"

using TIMERPROC = std::function<void(HWND Window, UINT Message, uintptr_t Id, DWORD Time)>;

constexpr UINT USER_TIMER_MINIMUM = 10;

// Window timers: the same window and id replace the earlier timer and answer
// Id. Thread timers (Window 0) get a fresh id unless Id names one of theirs.
uintptr_t SetTimer(HWND Window, uintptr_t Id, UINT Milliseconds, TIMERPROC Callback = {});
bool KillTimer(HWND Window, uintptr_t Id);

// The layer's side: the WM_TIMER of the earliest due timer matching the
// filter, rescheduled when Remove; false when none is due.
struct MSG;
bool TakeTimerMessage(MSG& Message, HWND Filter, UINT First, UINT Last, bool Remove);
// Milliseconds until the next timer is due (0 when one is due, INFINITE when none).
DWORD TimeToNextTimer();
// Runs the callback of a WM_TIMER that carries one; false when it has none.
bool RunTimerCallback(const MSG& Message);
void KillWindowTimers(HWND Window);
