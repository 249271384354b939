/*
 * Keeps, reads and hit-tests a window's region, the part of its rectangle that is the window.
 * SetWindowRgn copies the GDI region into the record and deletes the handle, gives the shape to a
 * top-level window's native window, and then forgets a hidden window's kept pixels, or, when
 * Redraw asks, repaints the parent under the window and the window itself. InsideWindowRegion is
 * the check the layer makes for pointer hits.
 */
#include "platform/win/window_region.h"

#include "platform/gfx/dc.h"
#include "platform/win/coordinates.h"
#include "platform/win/kept_pixels.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
// What the window covered before and covers now, in its parent's client
// coordinates, is repainted there: the parent shows through the cut parts.
void RedrawParentUnder(const TWindowRecord& Rec) {
  if (!Rec.Parent) return;
  InvalidateClientRegion(Rec.Parent, TRegion(Rec.WindowRect), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ShapeNativeWindow(const TWindowRecord& Rec) {
  if (!Rec.IsTopLevel()) return;
  WindowSystem().Backend().SetNativeShape(Rec.Handle, Rec.WindowRegion ? &*Rec.WindowRegion : nullptr);
}
}  // namespace

int SetWindowRgn(HWND Window, HRGN Region, bool Redraw) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  if (TGdiRegion* region = ObjectOf(Region)) {
    // The record keeps its own copy, made before the handle is deleted on the next line.
    rec->WindowRegion = region->Region();
    DeleteObject(Region);
  } else {
    rec->WindowRegion.reset();
  }
  ShapeNativeWindow(*rec);
  // A hidden window's kept pixels were made under the old shape, so they are dropped and not
  // shown.
  if (!IsWindowVisible(Window)) ForgetKeptPixels(Window);
  else if (Redraw) {
    RedrawParentUnder(*rec);
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return 1;
}

int GetWindowRgn(HWND Window, HRGN Region) {
  TWindowRecord* rec = FindWindowRecord(Window);
  TGdiRegion* region = ObjectOf(Region);
  if (!rec || !region || !rec->WindowRegion) return ERROR;
  region->Region() = *rec->WindowRegion;
  return RegionKind(*rec->WindowRegion);
}

bool InsideWindowRegion(HWND Window, TPoint ScreenPoint) {
  TWindowRecord* rec = FindWindowRecord(Window);
  // Without a region the whole rectangle counts: a live window answers true and a stale handle
  // answers false.
  if (!rec || !rec->WindowRegion) return rec != nullptr;
  return rec->WindowRegion->Contains(ScreenToWindowPoint(Window, ScreenPoint));
}
