#pragma once
// Which dock a dragged bar would dock to at a screen point. Each dock
// catches the bar a docking zone around its bounds; the styles are tried
// left, right, top, bottom, each among the docks in the manager's order.
// Unit qvBar.

#include <vector>

#include "bars/types.h"
#include "platform/gfx/geometry.h"

struct TqvDockCandidate {
  TqvBarDockingStyle Style = dsTop;
  TRect ScreenBounds;
  // Visible, enabled and allowed by the bar, the dock and the manager.
  bool Accepts = false;
};

// The screen area in which a dock catches a dragged bar: its bounds widened
// left and right, and on horizontal docks also above and below.
TRect DockingZone(const TRect& ScreenBounds, TqvBarDockingStyle Style);

// The index of the dock a bar dragged to Point docks to, or -1 to float.
// Ctrl held keeps the bar floating; a drag whose pointer is offset from the
// bar's row tries the docks again at the point without the offset.
int FindDockTarget(const std::vector<TqvDockCandidate>& Docks, TPoint Point, TPoint DragOffset, bool CtrlDown);
