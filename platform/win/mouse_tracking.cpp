/*
 * Keeps one shared tracking record in WindowSystem().Tracking, watching a single window at a time
 * for leave, hover or both, in its client or non-client area. Routing feeds it:
 * RestartHoverWhenMoved restarts the hover wait when the pointer leaves a small square,
 * TimeToMouseHover bounds the queue's sleep, and PostMouseHoverWhenDue, called from PeekMessage,
 * posts the hover. DragDetect runs its own nested message loop while it holds the capture.
 */
#include "platform/win/mouse_tracking.h"

#include <cstdlib>

#include "platform/win/clock.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/input_routing.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
// Uses the window and hit code from the last routed pointer event.
bool IsOver(const TWindowSystem& Sys, HWND Window, bool NonClient) {
  if (Sys.HoverWindow != Window) return false;
  return (Sys.HoverHitCode != HTCLIENT) == NonClient;
}

DWORD TrackedFlags(const TMouseTracking& T) {
  if (!T.Window) return 0;
  return (T.Leave ? DWORD(TME_LEAVE) : 0) | (T.Hover ? DWORD(TME_HOVER) : 0) | (T.NonClient ? DWORD(TME_NONCLIENT) : 0);
}

// Acts only for the same window and area; once neither leave nor hover remains, the record is
// cleared entirely.
void Cancel(TMouseTracking& T, HWND Window, DWORD Flags) {
  if (T.Window != Window || T.NonClient != bool(Flags & TME_NONCLIENT)) return;
  if (Flags & TME_LEAVE) T.Leave = false;
  if (Flags & TME_HOVER) T.Hover = false;
  if (!T.Leave && !T.Hover) T = {};
}

void StartHover(TWindowSystem& Sys, DWORD HoverTime) {
  Sys.Tracking.Hover = true;
  // HOVER_DEFAULT picks DefaultHoverTime; the wait starts now, at the current cursor.
  Sys.Tracking.HoverTime = HoverTime == HOVER_DEFAULT ? DefaultHoverTime : HoverTime;
  Sys.Tracking.HoverStart = GetTickCount();
  Sys.Tracking.HoverPoint = Sys.CursorPos;
}
}  // namespace

bool TrackMouseEvent(TRACKMOUSEEVENT* Event) {
  TWindowSystem& sys = WindowSystem();
  if (!Event) return false;
  bool nonClient = Event->dwFlags & TME_NONCLIENT;
  if (Event->dwFlags & TME_QUERY) {
    Event->dwFlags = TrackedFlags(sys.Tracking);
    Event->hwndTrack = sys.Tracking.Window;
    Event->dwHoverTime = sys.Tracking.Hover ? sys.Tracking.HoverTime : 0;
    return true;
  }
  // A query needs no window; every other request needs a live one.
  if (!IsWindow(Event->hwndTrack)) return false;
  if (Event->dwFlags & TME_CANCEL) {
    Cancel(sys.Tracking, Event->hwndTrack, Event->dwFlags);
    return true;
  }
  // Flags with neither leave nor hover change nothing and still succeed.
  if (!(Event->dwFlags & (TME_LEAVE | TME_HOVER))) return true;
  // For a window the pointer is not over, the leave is posted at once instead of tracked, and a
  // hover request is dropped.
  if (!IsOver(sys, Event->hwndTrack, nonClient)) {
    if (Event->dwFlags & TME_LEAVE)
      PostMessage(Event->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return true;
  }
  // Switching window or area discards the earlier tracking without any leave message.
  if (sys.Tracking.Window != Event->hwndTrack || sys.Tracking.NonClient != nonClient)
    sys.Tracking = {Event->hwndTrack, nonClient};
  if (Event->dwFlags & TME_LEAVE) sys.Tracking.Leave = true;
  if (Event->dwFlags & TME_HOVER) StartHover(sys, Event->dwHoverTime);
  return true;
}

void RestartHoverWhenMoved(TPoint ScreenPoint, DWORD Time) {
  TMouseTracking& t = WindowSystem().Tracking;
  if (!t.Hover) return;
  int half = HoverRectSize / 2;
  // Moves within half of HoverRectSize on each axis keep the wait running.
  if (std::abs(ScreenPoint.X - t.HoverPoint.X) <= half && std::abs(ScreenPoint.Y - t.HoverPoint.Y) <= half) return;
  t.HoverPoint = ScreenPoint;
  t.HoverStart = Time;
}

DWORD TimeToMouseHover() {
  const TMouseTracking& t = WindowSystem().Tracking;
  if (!t.Hover) return INFINITE;
  DWORD waited = GetTickCount() - t.HoverStart;
  // With HoverTime 400 and 150 ms waited, 250 remains; from 400 on, 0.
  return waited >= t.HoverTime ? 0 : t.HoverTime - waited;
}

// Pointer input still waiting may restart the wait or leave the window, so
// the hover waits for it to be taken.
void PostMouseHoverWhenDue() {
  TWindowSystem& sys = WindowSystem();
  TMouseTracking& t = sys.Tracking;
  if (!t.Hover || TimeToMouseHover() != 0 || !sys.Input.empty()) return;
  t.Hover = false;
  HWND window = t.Window;
  bool nonClient = t.NonClient;
  // Hover fires once; when leave is also tracked the record stays so WM_MOUSELEAVE still comes.
  if (!t.Leave) t = {};
  if (!IsWindow(window)) return;
  if (nonClient) {
    // Non-client hover carries the hit code and screen coordinates; client hover carries key flags
    // and client coordinates.
    PostMessage(window, WM_NCMOUSEHOVER, WPARAM(sys.HoverHitCode), PointToLParam(sys.CursorPos));
    return;
  }
  TPoint client = sys.CursorPos;
  ScreenToClient(window, &client);
  PostMessage(window, WM_MOUSEHOVER, MouseKeyFlags(sys.KeyState), PointToLParam(client));
}

// The drag rectangle is SM_CXDRAG by SM_CYDRAG, centred on the press, with
// the platform's exclusive right and bottom edges.
bool DragDetect(HWND Window, TPoint ScreenPoint) {
  if (!IsWindow(Window)) return false;
  int halfX = GetSystemMetrics(SM_CXDRAG) / 2, halfY = GetSystemMetrics(SM_CYDRAG) / 2;
  // With SM_CXDRAG 4 and a press at (100,100) the rectangle is {98,98,102,102}, so reaching x 102
  // counts as a drag.
  TRect dragRect{ScreenPoint.X - halfX, ScreenPoint.Y - halfY, ScreenPoint.X + halfX, ScreenPoint.Y + halfY};
  SetCapture(Window);
  bool dragged = false;
  MSG message;
  for (;;) {
    // WM_QUIT ends the loop and is posted again so the outer loop still sees it.
    if (!GetMessage(&message, nullptr, 0, 0)) {
      PostQuitMessage(int(message.wParam));
      break;
    }
    if (message.message == WM_LBUTTONUP) break;
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) break;
    if (message.message == WM_MOUSEMOVE) {
      TPoint p = LParamToPoint(message.lParam);
      // Converted from the message's own window, which holds the client coordinates.
      ClientToScreen(message.hwnd, &p);
      if (!PtInRect(dragRect, p)) {
        dragged = true;
        break;
      }
      continue;
    }
    // Other mouse and key input is swallowed while detecting; everything else is dispatched.
    if (IsClientMouseMessage(message.message) || IsKeyMessage(message.message)) continue;
    DispatchMessage(&message);
    // Losing capture during dispatch ends detection with no drag.
    if (GetCapture() != Window) break;
  }
  if (GetCapture() == Window) ReleaseCapture();
  return dragged;
}
