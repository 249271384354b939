// Unit qvBar.
#include "bars/windows/mouse_tracking.h"

#include "bars/window_helpers.h"
#include "platform/win/cursor.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {

// Period of the thread timer that checks the pointer when the window system's tracking is off.
constexpr UINT TrackingInterval = 50;

bool UseSystem = true;
// The one window the timer watches, and that timer's id; both are zero while nothing is watched.
HWND TrackedWindow = nullptr;
uintptr_t TrackingTimer = 0;

bool SystemTracks(HWND Window) {
  TRACKMOUSEEVENT query;
  query.dwFlags = TME_QUERY;
  TrackMouseEvent(&query);
  // True only when the pending leave request is this window's, so a request held for another
  // window reads as untracked.
  return query.hwndTrack == Window && (query.dwFlags & TME_LEAVE);
}

void CheckTrackedWindow(HWND, UINT, uintptr_t, DWORD) {
  TPoint pointer;
  GetCursorPos(&pointer);
  // A child window under the pointer also differs from the tracked window, so moving onto it
  // counts as leaving.
  if (DeepWindowFromPoint(pointer) != TrackedWindow) StopMouseTracking(TrackedWindow);
}

}  // namespace

bool SystemMouseTracking() { return UseSystem; }
void SetSystemMouseTracking(bool Value) { UseSystem = Value; }

bool IsMouseTracked(HWND Window) {
  if (!Window) return false;
  return UseSystem ? SystemTracks(Window) : Window == TrackedWindow;
}

void StartMouseTracking(HWND Window) {
  if (!Window || IsMouseTracked(Window)) return;
  if (UseSystem) {
    TRACKMOUSEEVENT request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = Window;
    TrackMouseEvent(&request);
    return;
  }
  // The former window is stopped first, so it receives WM_MOUSELEAVE before the new timer starts.
  if (TrackedWindow) StopMouseTracking(TrackedWindow);
  TrackedWindow = Window;
  TrackingTimer = SetTimer(nullptr, 0, TrackingInterval, CheckTrackedWindow);
}

void StopMouseTracking(HWND Window) {
  // A window that is not tracked gets no WM_MOUSELEAVE.
  if (!IsMouseTracked(Window)) return;
  if (UseSystem) {
    TRACKMOUSEEVENT cancel;
    cancel.dwFlags = TME_CANCEL | TME_LEAVE;
    cancel.hwndTrack = Window;
    TrackMouseEvent(&cancel);
  } else {
    KillTimer(nullptr, TrackingTimer);
    TrackingTimer = 0;
    TrackedWindow = nullptr;
  }
  // Sent at once, and skipped for a window already destroyed.
  if (IsWindow(Window)) SendMessage(Window, WM_MOUSELEAVE, 0, 0);
}
