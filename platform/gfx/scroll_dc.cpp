// Scrolling the pixels of a device context: what stays inside the clip
// moves, and the caller learns which part was uncovered.
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"

// Dest is where pixels land, and their sources are Dest shifted back by (-DX, -DY). The whole
// source box is copied into a temporary surface first, so overlapping source and destination never
// read pixels already overwritten. Example: Dest {0,10,100,100} with DY=10 gives box {0,0,100,90}.
void MoveSurfacePixels(TSurface& Surface, const TRegion& Dest, int DX, int DY) {
  TRect box = Dest.BoundingBox();
  OffsetRect(box, -DX, -DY);
  TSurface copy(box.Width(), box.Height());
  copy.CopyFrom(Surface, box, 0, 0);
  for (const TRect& r : Dest.Rects()) {
    TRect from = r;
    // Each destination rectangle shifted back to its source, then made relative to the temporary
    // copy's origin.
    OffsetRect(from, -DX - box.Left, -DY - box.Top);
    Surface.CopyFrom(copy, from, r.Left, r.Top);
  }
}

namespace {
TRect SurfaceRectOr(const TDeviceContext* DC, const TRect* Rect, const TRect& Whole) {
  return Rect ? DC->LogicalToSurfaceRect(*Rect) : Whole;
}
}  // namespace

bool ScrollDC(HDC DCHandle, int DX, int DY, const TRect* Scroll, const TRect* Clip, HRGN Update, TRect* UpdateRect) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  TGdiRegion* update = ObjectOf(Update);
  if (!DC || !DC->Surface() || (Update && !update)) return false;
  const TRegion& visible = DC->EffectiveClip();
  TRect whole = visible.BoundingBox();
  // The scroll area is the Scroll rectangle (or the visible bounds when null), cut by Clip and by
  // the visible clip.
  TRegion scroll(SurfaceRectOr(DC, Scroll, whole));
  scroll.Intersect(SurfaceRectOr(DC, Clip, whole));
  scroll.Intersect(visible);

  // The visible source pixels, shifted, and kept only where they land inside the scroll area.
  TRegion moved(SurfaceRectOr(DC, Scroll, whole));
  moved.Intersect(visible);
  moved.Offset(DX, DY);
  moved.Intersect(scroll);
  if (!moved.Empty() && (DX || DY)) {
    MoveSurfacePixels(*DC->Surface(), moved, DX, DY);
    DC->AddDirty(moved.BoundingBox());
  }

  TRegion uncovered = scroll;
  uncovered.Subtract(moved);
  // Back to logical coordinates by subtracting where the logical origin sits on the surface.
  TPoint origin = DC->LogicalToSurface({0, 0});
  uncovered.Offset(-origin.X, -origin.Y);
  if (update) update->Region() = uncovered;
  if (UpdateRect) *UpdateRect = uncovered.BoundingBox();
  return true;
}
