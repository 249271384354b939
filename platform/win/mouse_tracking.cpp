#include "platform/win/mouse_tracking.h"

#include <cstdlib>

#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
bool IsOver(const TWindowSystem& Sys, HWND Window, bool NonClient) {
  if (Sys.HoverWindow != Window) return false;
  return (Sys.HoverHitCode != HTCLIENT) == NonClient;
}
}  // namespace

bool TrackMouseEvent(TRACKMOUSEEVENT* Event) {
  TWindowSystem& sys = WindowSystem();
  if (!Event) return false;
  bool nonClient = Event->dwFlags & TME_NONCLIENT;
  if (Event->dwFlags & TME_QUERY) {
    Event->dwFlags = sys.Tracking.Window ? (TME_LEAVE | (sys.Tracking.NonClient ? TME_NONCLIENT : 0)) : 0;
    Event->hwndTrack = sys.Tracking.Window;
    return true;
  }
  if (!IsWindow(Event->hwndTrack)) return false;
  if (Event->dwFlags & TME_CANCEL) {
    if (sys.Tracking.Window == Event->hwndTrack && sys.Tracking.NonClient == nonClient) sys.Tracking = {};
    return true;
  }
  if (!(Event->dwFlags & TME_LEAVE)) return true;
  if (!IsOver(sys, Event->hwndTrack, nonClient)) {
    PostMessage(Event->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return true;
  }
  sys.Tracking = {Event->hwndTrack, nonClient};
  return true;
}

bool DragDetect(HWND Window, TPoint ScreenPoint) {
  if (!IsWindow(Window)) return false;
  int dx = GetSystemMetrics(SM_CXDRAG), dy = GetSystemMetrics(SM_CYDRAG);
  SetCapture(Window);
  bool dragged = false;
  MSG message;
  for (;;) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      PostQuitMessage(int(message.wParam));
      break;
    }
    if (message.message == WM_LBUTTONUP) break;
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) break;
    if (message.message == WM_MOUSEMOVE) {
      TPoint p = LParamToPoint(message.lParam);
      ClientToScreen(message.hwnd, &p);
      if (std::abs(p.X - ScreenPoint.X) > dx || std::abs(p.Y - ScreenPoint.Y) > dy) {
        dragged = true;
        break;
      }
      continue;
    }
    if (IsClientMouseMessage(message.message) || IsKeyMessage(message.message)) continue;
    DispatchMessage(&message);
    if (GetCapture() != Window) break;
  }
  if (GetCapture() == Window) ReleaseCapture();
  return dragged;
}
