/*
 * Maps points, rectangles and windows to monitors from the list the backend reports, fetched
 * afresh on each call. A handle is the monitor's index plus one, so null never names a monitor and
 * GetMonitorInfo turns a handle back by subtracting one. The work-area helpers fall back to the
 * primary monitor, then to the whole screen when no monitor is known.
 */
#include "platform/win/monitors.h"

#include <climits>
#include <cstdlib>

#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

namespace {
std::vector<TMonitorInfo> AllMonitors() { return WindowSystem().Backend().Monitors(); }

// Index 0 becomes handle 1; a handle names a position in the list, not a particular monitor.
HMONITOR HandleOf(size_t Index) { return HandleFromParam<HMONITOR>(Index + 1); }

size_t PrimaryIndex(const std::vector<TMonitorInfo>& Monitors) {
  for (size_t i = 0; i < Monitors.size(); ++i)
    if (Monitors[i].Primary) return i;
  // With no monitor flagged primary, the first serves.
  return 0;
}

// Sum of horizontal and vertical gaps to R, with Right and Bottom exclusive: for R =
// {0,0,100,100}, the point (100,50) is 1 away and (99,50) is 0.
int DistanceTo(const TRect& R, TPoint P) {
  int dx = P.X < R.Left ? R.Left - P.X : (P.X >= R.Right ? P.X - R.Right + 1 : 0);
  int dy = P.Y < R.Top ? R.Top - P.Y : (P.Y >= R.Bottom ? P.Y - R.Bottom + 1 : 0);
  return dx + dy;
}
}  // namespace

HMONITOR MonitorFromPoint(TPoint ScreenPoint, DWORD Flags) {
  auto monitors = AllMonitors();
  if (monitors.empty()) return nullptr;
  size_t nearest = 0;
  int best = INT_MAX;
  for (size_t i = 0; i < monitors.size(); ++i) {
    int d = DistanceTo(monitors[i].Bounds, ScreenPoint);
    // The first monitor containing the point wins at once, so overlapping monitors resolve to the
    // earliest.
    if (d == 0) return HandleOf(i);
    // Strict less-than keeps the earlier monitor on a tie.
    if (d < best) best = d, nearest = i;
  }
  if (Flags == MONITOR_DEFAULTTONEAREST) return HandleOf(nearest);
  if (Flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(PrimaryIndex(monitors));
  return nullptr;
}

HMONITOR MonitorFromRect(const TRect& ScreenRect, DWORD Flags) {
  // Only the centre counts: {0,0,300,100} is judged at (150,50), whatever the overlap.
  TPoint centre{(ScreenRect.Left + ScreenRect.Right) / 2, (ScreenRect.Top + ScreenRect.Bottom) / 2};
  return MonitorFromPoint(centre, Flags);
}

HMONITOR MonitorFromWindow(HWND Window, DWORD Flags) {
  TRect rect;
  // A window whose rectangle cannot be had is judged at the origin.
  if (!GetWindowRect(Window, &rect)) return Flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint({}, Flags);
  return MonitorFromRect(rect, Flags);
}

bool GetMonitorInfo(HMONITOR Monitor, MONITORINFO* Info) {
  auto monitors = AllMonitors();
  // A null handle wraps here, but the !Monitor test rejects it before the index is used.
  size_t index = reinterpret_cast<uintptr_t>(Monitor) - 1;
  if (!Monitor || index >= monitors.size() || !Info) return false;
  Info->rcMonitor = monitors[index].Bounds;
  Info->rcWork = monitors[index].WorkArea;
  Info->dwFlags = monitors[index].Primary ? DWORD(MONITORINFOF_PRIMARY) : 0;
  return true;
}

TRect WorkAreaAt(TPoint ScreenPoint) {
  MONITORINFO info;
  if (!GetMonitorInfo(MonitorFromPoint(ScreenPoint, MONITOR_DEFAULTTONEAREST), &info)) return DesktopWorkArea();
  return info.rcWork;
}

TRect DesktopWorkArea() {
  auto monitors = AllMonitors();
  if (monitors.empty()) {
    TSize screen = WindowSystem().Backend().ScreenSize();
    return {0, 0, screen.cx, screen.cy};
  }
  return monitors[PrimaryIndex(monitors)].WorkArea;
}
