#pragma once
// Which optional window-system functions the running backend offers, asked by
// name as the controls once looked them up in the system library at start-up:
// "TrackMouseEvent" (mouse-leave notification), "UpdateLayeredWindow"
// (per-pixel transparent windows), and the monitor lookups
// "MonitorFromPoint", "MonitorFromRect", "MonitorFromWindow" and
// "GetMonitorInfo". All but "UpdateLayeredWindow" are on by default; the
// window layer switches that one on when its backend draws layered windows,
// and tests switch any of them off to reach the fallbacks. Unknown names are
// absent.

#include <string>

bool HasOptionalFunction(const std::string& Name);
void SetOptionalFunction(const std::string& Name, bool Available);
// Back to the defaults above.
void ResetOptionalFunctions();
