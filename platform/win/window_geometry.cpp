#include "platform/win/window_geometry.h"

#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

HWND TopLevelOf(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  while (rec && rec->Parent) rec = FindWindowRecord(rec->Parent);
  return rec ? rec->Handle : nullptr;
}

bool InSubtree(HWND Root, HWND Window) { return Window && (Window == Root || IsChild(Root, Window)); }

TPoint WindowScreenOrigin(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return {};
  TPoint origin = rec->WindowRect.TopLeft();
  if (rec->Parent) {
    TPoint parent = ClientScreenOrigin(rec->Parent);
    origin = {origin.X + parent.X, origin.Y + parent.Y};
  }
  return origin;
}

TPoint ClientScreenOrigin(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return {};
  TPoint origin = WindowScreenOrigin(Window);
  return {origin.X + rec->ClientRect.Left, origin.Y + rec->ClientRect.Top};
}

TPoint WindowSurfaceOrigin(HWND Window) {
  TPoint window = WindowScreenOrigin(Window);
  TPoint top = WindowScreenOrigin(TopLevelOf(Window));
  return {window.X - top.X, window.Y - top.Y};
}

TPoint ClientSurfaceOrigin(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  TPoint origin = WindowSurfaceOrigin(Window);
  if (rec) origin = {origin.X + rec->ClientRect.Left, origin.Y + rec->ClientRect.Top};
  return origin;
}

bool IsShownOnScreen(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  for (; rec; rec = FindWindowRecord(rec->Parent))
    if (!(rec->Style & WS_VISIBLE)) return false;
  return true;
}

TRect ClientArea(const TWindowRecord& Record) {
  return {0, 0, Record.ClientRect.Width(), Record.ClientRect.Height()};
}

namespace {
TRect SurfaceRectOfWindow(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  TPoint origin = WindowSurfaceOrigin(Window);
  return Bounds(origin.X, origin.Y, rec->WindowRect.Width(), rec->WindowRect.Height());
}

TRect SurfaceRectOfClient(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  TPoint origin = ClientSurfaceOrigin(Window);
  return Bounds(origin.X, origin.Y, rec->ClientRect.Width(), rec->ClientRect.Height());
}

// The pixels of the window's rectangle that its window region keeps.
TRegion SurfaceAreaOfWindow(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  TRegion area(SurfaceRectOfWindow(Window));
  if (rec->WindowRegion) {
    TRegion shape = *rec->WindowRegion;
    TPoint origin = WindowSurfaceOrigin(Window);
    shape.Offset(origin.X, origin.Y);
    area.Intersect(shape);
  }
  return area;
}

void SubtractHigherSiblings(TRegion& Region, const TWindowRecord& Record) {
  TWindowRecord* parent = FindWindowRecord(Record.Parent);
  for (HWND sibling : parent->Children) {
    if (sibling == Record.Handle) break;
    TWindowRecord* other = FindWindowRecord(sibling);
    if (other && (other->Style & WS_VISIBLE)) Region.Subtract(SurfaceAreaOfWindow(sibling));
  }
}
}  // namespace

// The ancestors' client areas clip to one rectangle, taken as a rectangle
// before the region is cut: intersections and subtractions may come in any
// order, and the region stays small.
TRegion VisibleSurfaceRegion(HWND Window, bool ClientOnly, bool ClipChildren) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !IsShownOnScreen(Window)) return {};
  TRect clip = ClientOnly ? SurfaceRectOfClient(Window) : SurfaceRectOfWindow(Window);
  for (TWindowRecord* level = rec; level->Parent; level = FindWindowRecord(level->Parent))
    IntersectRect(clip, clip, SurfaceRectOfClient(level->Parent));
  TRegion region = SurfaceAreaOfWindow(Window);
  region.Intersect(clip);
  for (TWindowRecord* level = rec; level->Parent; level = FindWindowRecord(level->Parent)) {
    if (FindWindowRecord(level->Parent)->WindowRegion) region.Intersect(SurfaceAreaOfWindow(level->Parent));
    if (level->Style & WS_CLIPSIBLINGS) SubtractHigherSiblings(region, *level);
  }
  if (ClipChildren)
    for (HWND child : rec->Children) {
      TWindowRecord* c = FindWindowRecord(child);
      if (c && (c->Style & WS_VISIBLE)) region.Subtract(SurfaceAreaOfWindow(child));
    }
  return region;
}
