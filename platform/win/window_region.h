#pragma once
// Window regions: the part of a window's rectangle that is the window. Its
// pixels outside are neither drawn nor hit, so what lies below shows and
// takes the pointer there. Regions are in the window rectangle's own
// coordinates (the top-left of the frame is 0, 0). A top-level window's
// native window takes the same shape.

#include "platform/gfx/gdi_object.h"
#include "platform/win/types.h"

// Takes Region over: the window system deletes it, now or when it is
// replaced; a null Region removes the window's region. Redraw repaints what
// the change uncovers and the window itself. Answers 0 for a stale window,
// which leaves Region to the caller.
int SetWindowRgn(HWND Window, HRGN Region, bool Redraw);
// Copies the window's region into Region and answers its kind
// (NULLREGION, SIMPLEREGION, COMPLEXREGION), or ERROR when the window has
// none.
int GetWindowRgn(HWND Window, HRGN Region);

// The layer's side: whether a screen point lies inside the window's region
// (true for a window without one).
bool InsideWindowRegion(HWND Window, TPoint ScreenPoint);
