/*
 * Asks for the nearest monitor, so a point off every screen still gets a work area.
 */
#include "bars/qvbar_utils.h"

#include "platform/win/monitors.h"

TRect GetWorkArea(TPoint Point) {
  MONITORINFO info;
  GetMonitorInfo(MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}
