// Scrolling a window's pixels: what stays visible moves, the uncovered strip
// is invalidated, and the pending update region moves with the content.

#include "platform/gfx/dc.h"
#include "platform/win/caret.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_surface.h"
#include "platform/win/window_system.h"

namespace {
// Scrolls part of a window's client area. The scroll and clip rectangles are first bounded by the
// client area, and a null one means the whole client. The pixels that remain visible are moved
// inside the top-level window's surface and presented. What the move leaves uncovered is reported
// to the caller and can be invalidated. The pending update region inside the scroll rectangle
// moves with the content, and SW_SCROLLCHILDREN also shifts the child windows.
TRect Limited(const TRect* Rect, const TRect& Client) {
  TRect result;
  if (!Rect) return Client;
  IntersectRect(result, *Rect, Client);
  return result;
}

// Moves the pixels of Dest (client coordinates) and shows them. A window
// with no pixels yet has none to move: its paint is still to come.
void MovePixels(HWND Window, const TRegion& Dest, int DX, int DY) {
  TWindowRecord* top = FindWindowRecord(TopLevelOf(Window));
  if (!top || !top->Surface) return;
  TPoint origin = ClientSurfaceOrigin(Window);
  TRegion dest = Dest;
  // Dest is in client coordinates, but the surface belongs to the top-level window, so Dest is
  // shifted by the client's origin in that surface before the move.
  dest.Offset(origin.X, origin.Y);
  MoveSurfacePixels(*top->Surface, dest, DX, DY);
  // Only the bounding box of the moved area is presented, not the whole window.
  PresentSurface(top->Handle, dest.BoundingBox());
}

// Only the part of the update region that lies in Scroll travels: it is cut out, shifted, clipped
// to Clip and merged back. For example, with a pending (0,0)-(10,10), Scroll and Clip both the
// 100x100 client, and DY -5, the piece becomes (0,-5)-(10,5) and then (0,0)-(10,5).
void MovePendingUpdate(TWindowRecord& Rec, const TRect& Scroll, const TRect& Clip, int DX, int DY) {
  TRegion inside = Rec.UpdateRegion;
  inside.Intersect(Scroll);
  if (inside.Empty()) return;
  Rec.UpdateRegion.Subtract(Scroll);
  inside.Offset(DX, DY);
  inside.Intersect(Clip);
  Rec.UpdateRegion.Union(inside);
}

// Shifts each child whose window rectangle meets Scroll (every child when Scroll is null) by DX,
// DY, keeping its size and z-order and without activating it.
void MoveChildren(HWND Window, const TRect* Scroll, int DX, int DY) {
  std::vector<HWND> children = FindWindowRecord(Window)->Children;
  for (HWND child : children) {
    // A child that is gone by its turn is skipped.
    TWindowRecord* rec = FindWindowRecord(child);
    if (!rec || (Scroll && !TRegion(*Scroll).Intersects(rec->WindowRect))) continue;
    SetWindowPos(child, nullptr, rec->WindowRect.Left + DX, rec->WindowRect.Top + DY, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
}  // namespace

int ScrollWindowEx(HWND Window, int DX, int DY, const TRect* Scroll, const TRect* Clip, HRGN Update,
                   TRect* UpdateRect, UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return ERROR;
  TRect client = ClientArea(*rec);
  TRect scroll = Limited(Scroll, client);
  TRect clip = Limited(Clip, client);
  TPoint origin = ClientSurfaceOrigin(Window);
  // The part of the window actually visible in the surface, turned into client coordinates so it
  // can be compared with scroll and clip.
  TRegion visible = VisibleSurfaceRegion(Window, true, true);
  visible.Offset(-origin.X, -origin.Y);

  // The destination of the move: visible source pixels, shifted, kept inside clip and inside what
  // is visible. Example: a fully visible 100x100 client, no rectangles given, DY -10:
  // (0,0)-(100,100) shifts to (0,-10)-(100,90) and is clipped to (0,0)-(100,90).
  TRegion moved(scroll);
  moved.Intersect(visible);
  moved.Offset(DX, DY);
  moved.Intersect(clip);
  moved.Intersect(visible);
  // The caret is hidden before any pixel moves and shown again only after invalidation and child
  // moves.
  HideCaretForPaint(Window);
  if (!moved.Empty() && (DX || DY)) MovePixels(Window, moved, DX, DY);
  TRegion uncovered(scroll);
  uncovered.Intersect(clip);
  // Continuing the example, the uncovered part is (0,90)-(100,100), the ten-row strip at the
  // bottom. With DX and DY both 0, only the hidden part of scroll∩clip remains.
  uncovered.Subtract(moved);
  MovePendingUpdate(*rec, scroll, clip, DX, DY);

  // When Update names a region object, that region is replaced by the uncovered area.
  if (TGdiRegion* update = ObjectOf(Update)) update->Region() = uncovered;
  if (UpdateRect) *UpdateRect = uncovered.BoundingBox();
  // SW_ERASE has an effect only together with SW_INVALIDATE.
  if (Flags & SW_INVALIDATE)
    InvalidateClientRegion(Window, uncovered, RDW_INVALIDATE | ((Flags & SW_ERASE) ? UINT(RDW_ERASE) : 0u));
  // The caller's Scroll is passed here, not the bounded one, so a null Scroll moves every child.
  if (Flags & SW_SCROLLCHILDREN) MoveChildren(Window, Scroll, DX, DY);
  ShowCaretAfterPaint(Window);
  return RegionKind(uncovered);
}

// Always invalidates and erases. Children move only when the whole client scrolls (Scroll null).
// Returns false only when ScrollWindowEx answers ERROR.
bool ScrollWindow(HWND Window, int DX, int DY, const TRect* Scroll, const TRect* Clip) {
  UINT flags = SW_INVALIDATE | SW_ERASE | (Scroll ? 0u : UINT(SW_SCROLLCHILDREN));
  return ScrollWindowEx(Window, DX, DY, Scroll, Clip, nullptr, nullptr, flags) != ERROR;
}
