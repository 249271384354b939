#pragma once
// Monitors and their work areas, as the backend reports them.

#include "platform/win/types.h"

enum : DWORD { MONITOR_DEFAULTTONULL = 0, MONITOR_DEFAULTTOPRIMARY = 1, MONITOR_DEFAULTTONEAREST = 2 };
enum : DWORD { MONITORINFOF_PRIMARY = 1 };

struct MONITORINFO {
  TRect rcMonitor;
  TRect rcWork;
  DWORD dwFlags = 0;
};

HMONITOR MonitorFromPoint(TPoint ScreenPoint, DWORD Flags);
HMONITOR MonitorFromRect(const TRect& ScreenRect, DWORD Flags);
HMONITOR MonitorFromWindow(HWND Window, DWORD Flags);
bool GetMonitorInfo(HMONITOR Monitor, MONITORINFO* Info);
// The work area of the monitor nearest to a point; the desktop's work area
// when the backend knows no monitor.
TRect WorkAreaAt(TPoint ScreenPoint);
// The primary monitor's work area (SPI_GETWORKAREA); the whole screen when
// the backend knows no monitor.
TRect DesktopWorkArea();
