// Unit qvBar.
#include "bars/docking/dock_target.h"

#include "bars/docking/dock_rows.h"

namespace {

// Answers the index of the first accepting dock whose docking zone holds Point, or -1 when none
// does.
int FirstCatching(const std::vector<TqvDockCandidate>& Docks, TPoint Point) {
  // Style is the outer loop, so a left dock wins over a top dock that holds the same point even
  // when the top dock comes first in Docks.
  for (TqvBarDockingStyle style : {dsLeft, dsRight, dsTop, dsBottom})
    for (size_t i = 0; i < Docks.size(); ++i) {
      const TqvDockCandidate& dock = Docks[i];
      if (dock.Style == style && dock.Accepts && PtInRect(DockingZone(dock.ScreenBounds, style), Point)) return int(i);
    }
  return -1;
}

}  // namespace

TRect DockingZone(const TRect& ScreenBounds, TqvBarDockingStyle Style) {
  TRect zone = ScreenBounds;
  bool horizontal = Style == dsTop || Style == dsBottom;
  // For example, a top dock at (0,0,400,30) catches (-23,-23,423,53), while a left dock at
  // (0,0,30,400) catches (-23,0,53,400).
  InflateRect(zone, DockingZoneSize, horizontal ? DockingZoneSize : 0);
  return zone;
}

int FindDockTarget(const std::vector<TqvDockCandidate>& Docks, TPoint Point, TPoint DragOffset, bool CtrlDown) {
  if (CtrlDown) return -1;
  int found = FirstCatching(Docks, Point);
  // This runs only when nothing catches the pointer itself, so a dock under the pointer wins.
  if (found < 0) found = FirstCatching(Docks, {Point.X - DragOffset.X, Point.Y - DragOffset.Y});
  return found;
}
