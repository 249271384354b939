// DCs on windows. A window has no pixels of its own: it draws into its
// top-level window's surface through a DC whose origin is its client (or
// window) origin there and whose system clip is what of it shows. What is
// drawn is presented when the DC is given back, or, when it is given back
// during a paint, with what the paints drew.

#include <algorithm>

#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_surface.h"
#include "platform/win/window_system.h"

namespace {
std::vector<THandedOutDC>::iterator FindHandedOut(TWindowSystem& Sys, HDC DC) {
  return std::find_if(Sys.DCs.begin(), Sys.DCs.end(), [&](const THandedOutDC& d) { return d.DC == DC; });
}

// A DC handed out before its top-level window had pixels draws on the
// window's surface, made now; a window (or window system) gone meanwhile
// leaves it one of no pixels.
TSurface* SurfaceForDC(HDC DC) {
  // No pixels: what is drawn on it goes nowhere.
  static const std::shared_ptr<TSurface> none = std::make_shared<TSurface>();
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys) return none.get();
  auto it = FindHandedOut(*sys, DC);
  if (it == sys->DCs.end()) return none.get();
  // Its origin and clip were worked out in that top-level window: moved to
  // another since, the window draws nowhere.
  TWindowRecord* top = TopLevelOf(it->Window) == it->TopLevel ? FindWindowRecord(it->TopLevel) : nullptr;
  it->Surface = top ? WindowSurface(*top) : none;
  return it->Surface.get();
}
}  // namespace

HDC MakeWindowDC(HWND Window, bool Whole, const TRegion* Limit) {
  TWindowSystem& sys = WindowSystem();
  TWindowRecord* rec = FindWindowRecord(Window);
  TWindowRecord* top = FindWindowRecord(TopLevelOf(Window));
  if (!rec || !top) return nullptr;
  TPoint origin = Whole ? WindowSurfaceOrigin(Window) : ClientSurfaceOrigin(Window);
  // The clip is worked out in the DC's own storage, kept from its last use.
  HDC dc = CreateSurfaceDC(top->Surface.get(), origin, TRegion());
  sys.DCs.push_back({dc, Window, top->Surface, top->Handle});
  if (!top->Surface) ObjectOf(dc)->SetSurfaceToCome([dc] { return SurfaceForDC(dc); });
  TRegion& clip = ObjectOf(dc)->SystemClipToChange();
  VisibleSurfaceRegion(Window, !Whole, rec->Style & WS_CLIPCHILDREN, clip);
  // Met where the limit stands, so that it is not copied to be moved.
  if (Limit) {
    clip.Offset(-origin.X, -origin.Y);
    clip.Intersect(*Limit);
    clip.Offset(origin.X, origin.Y);
  }
  if (rec->Font) SelectObject(dc, rec->Font);
  return dc;
}

HDC GetDC(HWND Window) {
  if (!IsWindow(Window)) return nullptr;
  return MakeWindowDC(Window, false, nullptr);
}

HDC GetWindowDC(HWND Window) {
  if (!IsWindow(Window)) return nullptr;
  return MakeWindowDC(Window, true, nullptr);
}

namespace {
void AddPainted(TWindowSystem& Sys, HWND TopLevel, const TRect& Changed) {
  for (auto& [window, area] : Sys.PaintedNotShown)
    if (window == TopLevel) {
      UnionRect(area, area, Changed);
      return;
    }
  Sys.PaintedNotShown.emplace_back(TopLevel, Changed);
}

int Release(HDC DC, bool FromPaint) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys || !DC) return 0;
  auto it = FindHandedOut(*sys, DC);
  if (it == sys->DCs.end()) return 0;
  HWND top = TopLevelOf(it->Window);
  TDeviceContext* dc = ObjectOf(DC);
  if (dc && top && FindWindowRecord(top)->Surface == it->Surface) {
    if (FromPaint || sys->PaintsUnderway > 0) AddPainted(*sys, top, dc->DirtyRect());
    else PresentSurface(top, dc->DirtyRect());
  }
  DeleteDC(DC);
  sys->DCs.erase(it);
  return 1;
}
}  // namespace

int ReleaseDC(HWND, HDC DC) { return Release(DC, false); }

int ReleasePaintDC(HWND, HDC DC) { return Release(DC, true); }

void PresentPaintedSurfaces() {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys) return;
  std::vector<std::pair<HWND, TRect>> painted;
  painted.swap(sys->PaintedNotShown);
  for (const auto& [window, area] : painted) PresentSurface(window, area);
  // The list's storage goes back for the next paints, unless presenting
  // painted again and made a new list.
  if (!sys->PaintedNotShown.empty()) return;
  painted.clear();
  sys->PaintedNotShown.swap(painted);
}

void PresentSurface(HWND TopLevel, const TRect& Changed) {
  TWindowRecord* rec = FindWindowRecord(TopLevel);
  if (!rec || !rec->Visible() || !rec->Surface) return;
  TRect area;
  if (!IntersectRect(area, Changed, rec->Surface->BoundsRect())) return;
  WindowSystem().Backend().Present(TopLevel, *rec->Surface, area);
}
