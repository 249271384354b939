/*
 * Keeps a small pool of surfaces from closed top-level windows on the window system. A new
 * top-level window of the same size gets one from the pool. LeaveTopLevelSurface adds to the pool
 * and drops the oldest once four are kept. TopLevelSurface takes the most recently left match,
 * blanks it when asked, and otherwise allocates. Two per-thread counters expose allocations and
 * blanked pixels for tests.
 */
#include "platform/win/surface_reuse.h"

#include <algorithm>

#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
// A few windows close and open again together (a menu, its submenu, their
// shadows); a surface above a screen's quarter is not worth keeping.
constexpr std::size_t MaxSurfacesLeft = 4;
constexpr std::size_t MaxPixelsLeft = 1024 * 512;

thread_local std::size_t Allocations = 0;
thread_local std::size_t PixelsBlanked = 0;
}  // namespace

void LeaveTopLevelSurface(TSurface&& Surface) {
  TWindowSystem* sys = WindowSystemOrNull();
  // Without a window system, or for an empty surface or one backed by backend memory, the surface
  // is simply dropped and freed.
  if (!sys || Surface.Empty() || Surface.Memory()) return;
  if (std::size_t(Surface.Width()) * Surface.Height() > MaxPixelsLeft) return;
  std::vector<TSurface>& left = sys->LeftSurfaces;
  // The oldest surface is evicted first, so the pool never grows past MaxSurfacesLeft.
  if (left.size() >= MaxSurfacesLeft) left.erase(left.begin());
  left.push_back(std::move(Surface));
}

TSurface TopLevelSurface(TSize Size, bool Blank) {
  std::vector<TSurface>& left = WindowSystem().LeftSurfaces;
  // Searching from the back prefers the surface left most recently.
  auto same = std::find_if(left.rbegin(), left.rend(),
                           [&](const TSurface& S) { return S.Width() == Size.cx && S.Height() == Size.cy; });
  if (same != left.rend()) {
    TSurface surface = std::move(*same);
    // std::next(same).base() is the forward iterator of the same element the reverse iterator
    // points at.
    left.erase(std::next(same).base());
    if (Blank) {
      surface.FillAll(NewSurfacePixel);
      // Counts only pixels blanked in reused surfaces, not pixels of newly allocated ones.
      PixelsBlanked += std::size_t(Size.cx) * Size.cy;
    }
    return surface;
  }
  ++Allocations;
  return TSurface(Size.cx, Size.cy, WindowSystem().Backend().SurfacePixels());
}

std::size_t TopLevelSurfaceAllocationCount() { return Allocations; }

std::size_t TopLevelSurfacePixelsBlanked() { return PixelsBlanked; }

void SetPaintCoversWindow(HWND Window, bool Covers) {
  if (TWindowRecord* rec = FindWindowRecord(Window)) rec->PaintCoversWindow = Covers;
}
